#pragma once

#include "platform/widgets/gridcolumn.h"

#include <QList>
#include <QTableView>
#include <functional>

class DataSource;
class QColor;
class Query;

// A grid over a query of the data module. Its current row is the query's current row and the
// other way round, so handlers read the row the operator picked straight from the query.
//  - Sortable: shows each row's record number in the indicator column, sorts locally when a
//    title is clicked (Ctrl+click adds a further sort column; the query's own row order changes,
//    because handlers walk the rows in the grid's order) and offers a find dialog (Ctrl+F).
//  - Plain: selects whole rows, no numbers, no sorting.
// Both select whole rows and are read-only unless made editable. A column without a field shows
// the record number of its row (the "序号" column of the lookup lists).
class DbGrid : public QTableView {
    Q_OBJECT
public:
    enum class Kind { Sortable, Plain };

    explicit DbGrid(Kind kind, QWidget *parent = nullptr);
    ~DbGrid() override;

    Kind kind() const;
    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    Query *query() const;

    // Columns in grid order. When none are given, every field of the query is shown under its
    // own name.
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const;
    void setColumnVisible(const QString &field, bool visible);
    // A column's title, by grid index (hidden columns count).
    void setColumnTitle(int column, const QString &title);
    // Paints a column's title in a colour, bold if asked (the stock column of the goods lists).
    void setColumnTitleStyle(int column, const QColor &color, bool bold = false);

    // In-place editing posted straight to the query's table (the customer and goods grids).
    // Boolean fields are edited as check boxes.
    void setEditable(bool editable, const QStringList &booleanFields = {});
    // Posts what the operator is typing into a cell, as leaving the cell would; nothing
    // happens when no cell is being edited.
    void commitPendingEdit();

    // Sorting by code: what a click on the titles does.
    void sortByColumns(const QList<QPair<int, bool>> &columnsDescending);
    // Opens the find dialog on the current column.
    void openFindDialog();
    // Moves the current row by delta rows (the mouse wheel over a focused grid).
    void moveCurrentRow(int delta);

    // The sort by the titles in force: grid column and descending, first key first. A new
    // query result drops it.
    QList<QPair<int, bool>> sortColumns() const;
    // The text a cell shows (display format applied; empty for a check-box column).
    QString cellText(int row, int column) const;
    // The wheel over this grid while it has the focus moves the current row by one per notch
    // instead of scrolling (the lookup lists). InstallGridWheelHook does it for a set of grids.
    void setWheelMovesRow(bool on);
    // Moves the current row by the notches of a wheel event (up for a turn away from the user).
    void moveCurrentRowByWheel(const QWheelEvent *event);

    // The width the grid needs to show every shown column whole, without a horizontal scroll
    // bar: the columns (the last one at its own width, not stretched), the record numbers, the
    // vertical scroll bar and the frame.
    int fullWidth() const;

signals:
    // The operator double-clicked a row, or pressed Enter on it.
    void rowActivated();
    void rowClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Each shown column as wide as its title and the texts in sight need (never narrower than
    // its planned width); the last one stretches to the grid's edge.
    void fitColumns();
    static constexpr int kWidestFittedColumn = 320;

    class Private;
    Private *d;
};

// Application-wide: the mouse wheel over a grid that has the focus and for which isListed
// answers true moves its current row by one per notch instead of scrolling it; other grids and
// controls get the wheel unchanged. Returns the hook (owned by the application); deleting it
// removes the hook.
QObject *InstallGridWheelHook(std::function<bool(DbGrid *)> isListed);
