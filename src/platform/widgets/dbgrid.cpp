/*
 * A table view over a Query, shown through a GridModel, that keeps the view's current row and the
 * query's current row in step in both directions. It also sorts by clicked headers and turns
 * Enter, double-clicks and optionally the mouse wheel into row activation and row moves. The
 * syncing flag stops each side from echoing the other's change. The sorting flag tells the reset
 * caused by this grid's own sort apart from any other reset. After every resync, columns are
 * hidden and sized again and the query's row is shown. An application-wide event filter can make
 * the wheel move rows even when it turns over a child widget of a grid.
 */
#include "platform/widgets/dbgrid.h"

#include "platform/database/datasource.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/gridfinddialog.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/typedinput.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace {

// The cell editors take one character more than a field holds, so a text too long for its
// field reaches the post that refuses it instead of being cut short.
class CellEditors : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base delegate's editor is passed through LetTooLongTextThrough before the view receives
    // it.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        LetTooLongTextThrough({editor});
        return editor;
    }
};

} // namespace

class DbGrid::Private {
public:
    // Sortable turns on record numbers, the vertical header, clickable headers and the Find key.
    Kind kind;
    GridModel *model = nullptr;
    // Both pointers become null if their object is destroyed, so every use checks them first.
    QPointer<DataSource> source;
    QPointer<Query> query;
    // Both connections are cut in setDataSource, so signals from a previous query stop reaching
    // this grid.
    QMetaObject::Connection currentConnection;
    QMetaObject::Connection resetConnection;
    // Pairs of view column and descending flag, in order of priority. The same list is handed to
    // the model as header markers.
    QList<QPair<int, bool>> sortKeys;
    bool syncing = false; // a current-row change is being passed on: do not echo it
    bool sorting = false; // the query's reset comes from our own sort
    bool wheelMovesRow = false;
    // The wheel angle that has not yet made a full step is kept here, so fine-grained wheels move
    // one row per DefaultDeltasPerStep units.
    int wheelRemainder = 0;
    int column = 0; // the operator's column, kept through resets that forget the current index

    // Makes the query's row the view's current and selected row, keeping the column.
    void showRow(DbGrid *grid, int row)
    {
        syncing = true;
        // A row out of range, such as -1 for an empty result, leaves the view with no selection.
        if (row < 0 || row >= model->rowCount()) {
            grid->selectionModel()->clear();
        } else {
            // With no current index, the saved column is used, capped to the last column: a saved
            // 5 with three columns gives 2.
            int column = grid->currentIndex().isValid() ? grid->currentIndex().column()
                                                        : std::min(this->column, model->columnCount() - 1);
            // Hidden columns are skipped to the right, but the last column is taken even if it is
            // hidden.
            while (column < model->columnCount() - 1 && grid->isColumnHidden(column))
                ++column;
            const QModelIndex index = model->index(row, column);
            grid->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            grid->scrollTo(index);
        }
        syncing = false;
    }
};

DbGrid::DbGrid(Kind kind, QWidget *parent) : QTableView(parent), d(new Private)
{
    d->kind = kind;
    // The model is parented to the grid, so it lives as long as the grid does.
    d->model = new GridModel(this);
    d->model->setRecordNumbers(kind == Kind::Sortable);
    setModel(d->model);
    setItemDelegate(new CellEditors(this));

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(kind == Kind::Sortable);
    horizontalHeader()->setSectionsClickable(kind == Kind::Sortable);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    // The last column takes the room the others leave; the widths follow the contents of the
    // rows in sight and a few below, never every row of a long list.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setResizeContentsPrecision(50);

    // Columns are hidden before fitColumns runs, because fitColumns skips hidden columns.
    connect(d->model, &GridModel::resynced, this, [this] {
        const QList<GridColumn> &columns = d->model->columns();
        for (int i = 0; i < columns.size(); ++i)
            setColumnHidden(i, !columns.at(i).visible);
        fitColumns();
        d->model->setSortMarkers(d->sortKeys);
        // The view forgot its current row with the reset: take the query's.
        if (d->query && !d->query->controlsDisabled())
            d->showRow(this, d->query->currentRow());
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // The column is remembered before the early returns, so it is also kept for
                // changes this grid made itself.
                if (current.isValid())
                    d->column = current.column();
                if (d->syncing || !d->query || d->query->controlsDisabled() || !current.isValid())
                    return;
                // A view row that already matches the query causes no call back, as happens after
                // showRow.
                if (current.row() == d->query->currentRow())
                    return;
                d->syncing = true;
                d->query->setCurrentRow(current.row());
                d->syncing = false;
            });
    // A plain click on a column that is not the sole key sorts ascending by that column alone, and
    // a plain click on the sole key flips its direction. A Ctrl+click appends the column
    // ascending, or flips it if it is already a key. With [(2,asc)], a Ctrl+click on 4 gives
    // [(2,asc),(4,asc)], and a plain click on 4 then gives [(4,asc)].
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (d->kind != Kind::Sortable || d->model->fieldColumn(section) < 0)
            return;
        const bool adding = QApplication::keyboardModifiers() & Qt::ControlModifier;
        QList<QPair<int, bool>> keys = d->sortKeys;
        int at = -1;
        for (int i = 0; i < keys.size(); ++i) {
            if (keys.at(i).first == section)
                at = i;
        }
        if (adding) {
            if (at >= 0)
                keys[at].second = !keys.at(at).second;
            else
                keys.append({section, false});
        } else if (at >= 0 && keys.size() == 1) {
            keys[0].second = !keys.at(0).second;
        } else {
            keys = {{section, false}};
        }
        sortByColumns(keys);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        // A double-click on an empty result activates nothing.
        if (d->query && d->query->recordCount() > 0)
            emit rowActivated();
    });
    connect(this, &QAbstractItemView::clicked, this, &DbGrid::rowClicked);
}

// Each width is the largest of the planned width, the header's hint and the content hint, with the
// content hint capped at a limit. A planned width above kWidestFittedColumn raises that cap to the
// planned width itself.
void DbGrid::fitColumns()
{
    const QList<GridColumn> &columns = d->model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (isColumnHidden(i))
            continue;
        // At least the width the window was laid out with; wider where the title or the
        // texts need it, up to a limit so one long remark does not push the rest out of sight.
        const int planned = columns.at(i).width;
        const int limit = std::max(planned, kWidestFittedColumn);
        const int title = horizontalHeader()->sectionSizeHint(i);
        const int texts = std::min(sizeHintForColumn(i), limit);
        setColumnWidth(i, std::max({planned, title, texts}));
    }
}

// The width needed to show every visible column without horizontal scrolling, including the
// vertical header if shown, the scroll bar's width and the frame on both sides.
int DbGrid::fullWidth() const
{
    const QList<GridColumn> &columns = d->model->columns();
    int last = -1;
    for (int i = 0; i < columns.size(); ++i)
        if (!isColumnHidden(i))
            last = i;
    int width = 0;
    for (int i = 0; i <= last; ++i) {
        if (isColumnHidden(i))
            continue;
        // The last section stretches with the view, so its current width says nothing of what it
        // needs; its planned or title width is counted instead.
        width += i == last ? std::max(columns.at(i).width, horizontalHeader()->sectionSizeHint(i)) : columnWidth(i);
    }
    if (verticalHeader()->isVisible())
        width += verticalHeader()->width();
    return width + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

DbGrid::~DbGrid()
{
    delete d;
}

DbGrid::Kind DbGrid::kind() const
{
    return d->kind;
}

void DbGrid::setDataSource(DataSource *source)
{
    // The old query's connections are cut first, and the sort keys are cleared because they
    // ordered the old rows.
    disconnect(d->currentConnection);
    disconnect(d->resetConnection);
    d->source = source;
    d->query = source ? source->query() : nullptr;
    d->sortKeys.clear();
    if (d->query) {
        // A row change in the query moves the view, unless the change came from the view itself.
        d->currentConnection = connect(d->query, &Query::currentChanged, this, [this](int row) {
            if (!d->syncing)
                d->showRow(this, row);
        });
        // A new result, or another grid's sort of the same rows, makes our markers wrong.
        d->resetConnection = connect(d->query, &Query::resetDone, this, [this] {
            // sorting is true only while sortByColumns runs sortRows, so the reset that sort
            // causes keeps the markers.
            if (!d->sorting && !d->sortKeys.isEmpty()) {
                d->sortKeys.clear();
                d->model->setSortMarkers(d->sortKeys);
            }
        });
    }
    d->model->setQuery(d->query);
}

DataSource *DbGrid::dataSource() const
{
    return d->source;
}

Query *DbGrid::query() const
{
    return d->query;
}

void DbGrid::setColumns(const QList<GridColumn> &columns)
{
    // Sort keys refer to view columns, so they mean nothing once the columns are replaced.
    d->sortKeys.clear();
    d->model->setColumns(columns);
}

const QList<GridColumn> &DbGrid::columns() const
{
    return d->model->columns();
}

void DbGrid::setColumnVisible(const QString &field, bool visible)
{
    d->model->setColumnVisible(field, visible);
    const QList<GridColumn> &columns = d->model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        // The field is matched without regard to case, and every column showing it is hidden or
        // shown.
        if (columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            setColumnHidden(i, !visible);
    }
}

void DbGrid::setColumnTitle(int column, const QString &title)
{
    d->model->setColumnTitle(column, title);
}

void DbGrid::setColumnTitleStyle(int column, const QColor &color, bool bold)
{
    d->model->setTitleStyle(column, color, bold);
}

void DbGrid::setEditable(bool editable, const QStringList &booleanFields)
{
    d->model->setEditable(editable);
    d->model->setBooleanFields(booleanFields);
    // When editable, editing starts on a double-click, on the platform's edit key or on any typed
    // key.
    setEditTriggers(editable ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed)
                             : QAbstractItemView::NoEditTriggers);
}

void DbGrid::commitPendingEdit()
{
    const QModelIndex index = currentIndex();
    if (state() != QAbstractItemView::EditingState || !index.isValid())
        return;
    // The view hands an open editor's text to the model when the current cell changes; the
    // same call with an unchanged cell does just that and closes the editor.
    currentChanged(index, index);
}

// View columns are translated to the query's field columns, and columns that map to no field are
// left out of the query's sort. All requested columns still become the markers. If none of them
// map, the query is not sorted at all. A DbError is shown to the operator, and the markers are set
// whatever the outcome.
void DbGrid::sortByColumns(const QList<QPair<int, bool>> &columnsDescending)
{
    QList<Query::SortKey> keys;
    for (const auto &c : columnsDescending) {
        const int column = d->model->fieldColumn(c.first);
        if (column >= 0)
            keys.append({column, c.second});
    }
    d->sortKeys = columnsDescending;
    if (d->query && !keys.isEmpty()) {
        d->sorting = true;
        try {
            d->query->sortRows(keys);
        } catch (const DbError &e) {
            ShowMessage(e.message());
        }
        d->sorting = false;
    }
    d->model->setSortMarkers(d->sortKeys);
}

QList<QPair<int, bool>> DbGrid::sortColumns() const
{
    return d->sortKeys;
}

QString DbGrid::cellText(int row, int column) const
{
    return d->model->cellText(row, column);
}

void DbGrid::openFindDialog()
{
    GridFindDialog dialog(this);
    ExecModal(&dialog);
}

void DbGrid::moveCurrentRow(int delta)
{
    if (!d->query || d->query->recordCount() == 0)
        return;
    // With no current row (-1), counting starts at row 0, so a delta of +1 asks for row 1. Values
    // out of range go to setCurrentRow unchanged.
    d->query->setCurrentRow(std::max(d->query->currentRow(), 0) + delta);
}

void DbGrid::setWheelMovesRow(bool on)
{
    d->wheelMovesRow = on;
}

// Two events of 60 add up to 120, giving one step and moveCurrentRow(-1) with nothing left over.
// An event of -130 gives -1 step, because integer division truncates toward zero, and keeps -10 as
// the remainder.
void DbGrid::moveCurrentRowByWheel(const QWheelEvent *event)
{
    d->wheelRemainder += event->angleDelta().y();
    const int notches = d->wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    d->wheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        moveCurrentRow(-notches); // turned away from the operator: up
}

void DbGrid::keyPressEvent(QKeyEvent *event)
{
    // Only sortable grids open the find dialog.
    if (d->kind == Kind::Sortable && event->matches(QKeySequence::Find)) {
        openFindDialog();
        event->accept();
        return;
    }
    // While a cell is being edited, Enter goes on to QTableView, which ends the edit.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && state() != QAbstractItemView::EditingState) {
        // Taken here, so a dialog's default button does not take it as well.
        if (d->query && d->query->recordCount() > 0)
            emit rowActivated();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DbGrid::wheelEvent(QWheelEvent *event)
{
    // Without focus, or with wheelMovesRow off, the wheel scrolls as usual.
    if (d->wheelMovesRow && hasFocus()) {
        moveCurrentRowByWheel(event);
        event->accept();
        return;
    }
    QTableView::wheelEvent(event);
}

namespace {

// Moves rows of listed grids by wheel, wherever the wheel lands inside them. Starting at the
// widget that receives the wheel event, it climbs through the parents until it finds a DbGrid or
// reaches a window. This works whatever setWheelMovesRow is set to.
class GridWheelHook : public QObject {
public:
    GridWheelHook(std::function<bool(DbGrid *)> isListed, QObject *parent)
        : QObject(parent), m_isListed(std::move(isListed))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || !watched->isWidgetType())
            return false;
        DbGrid *grid = nullptr;
        for (QWidget *w = static_cast<QWidget *>(watched); w; w = w->parentWidget()) {
            grid = qobject_cast<DbGrid *>(w);
            if (grid || w->isWindow())
                break;
        }
        // Grids that are unlisted or unfocused, and an empty predicate, leave the event to normal
        // delivery.
        if (!grid || !grid->hasFocus() || !m_isListed || !m_isListed(grid))
            return false;
        grid->moveCurrentRowByWheel(static_cast<QWheelEvent *>(event));
        // Returning true consumes the event, so the grid's own scrolling does not also run.
        return true;
    }

private:
    std::function<bool(DbGrid *)> m_isListed;
};

} // namespace

QObject *InstallGridWheelHook(std::function<bool(DbGrid *)> isListed)
{
    // The hook is parented to qApp and watches every object in the program; deleting the returned
    // object removes it.
    auto *hook = new GridWheelHook(std::move(isListed), qApp);
    qApp->installEventFilter(hook);
    return hook;
}
