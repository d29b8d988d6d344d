#pragma once

#include <QList>
#include <QString>
#include <functional>

class DbGrid;
class PanelStatusBar;
class PickerButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
struct GridColumn;

// The common frame of the two line query pages: filters and buttons above, the sort order
// beside them, the lines below, totals at the foot. Both pages hand in their own controls,
// named as their page names them.
struct LineQueryControls {
    QLineEdit *number;
    QString numberLabel;
    QLineEdit *party;
    QString partyLabel;
    QLineEdit *goods;
    QLineEdit *from;
    QLineEdit *to;
    QPushButton *query;
    QComboBox *salesman = nullptr; // only the sales page filters by salesman
    QList<QRadioButton *> sortOrder = {};
    QPushButton *edit = nullptr;          // 修改
    QPushButton *exportButton = nullptr;  // 导出明细到Excel
    QPushButton *importButton = nullptr;  // 导入...记录
};

// The filter group's grid keeps row 1, column 5 free for the reprint button of the page.
QGroupBox *BuildLineQueryPage(QWidget *page, const LineQueryControls &controls, DbGrid *grid,
                              PanelStatusBar *totals);

// The four sort radios ("按单据号" checked) of a page, named as the page names them.
QList<QRadioButton *> NewSortRadios(const QStringList &names);

// The columns of a line grid; the party, amount and number titles differ between the pages.
QList<GridColumn> LineQueryColumns(const QString &partyTitle, const QString &amountTitle, const QString &numberTitle);

// A ">>>" button over a filter edit, shown while the edit has the focus; a click runs pick.
// The edit must have its place in the layout already.
PickerButton *NewFilterPicker(QLineEdit *edit, const QString &name, const std::function<void()> &pick);
// The calendar ">>>" of a date filter edit; a chosen day moves the focus to focusAfter.
PickerButton *NewDateFilterPicker(QLineEdit *edit, const QString &name, QWidget *focusAfter = nullptr);
