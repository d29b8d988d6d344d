#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DbGrid;
class PanelStatusBar;
class PickerButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls of the two line query pages, the same set on both under each page's own object
// names: filters and buttons above, the sort order beside them, the lines below, totals at the
// foot.
struct LineQueryControls {
    QGroupBox *filters = nullptr; // 查询条件
    QLineEdit *number = nullptr;
    QLineEdit *party = nullptr;
    PickerButton *partyPicker = nullptr;
    QLineEdit *goods = nullptr;   // 药品名称或规格
    QLineEdit *from = nullptr;    // 日期从
    PickerButton *fromPicker = nullptr;
    QLineEdit *to = nullptr;      // 到
    PickerButton *toPicker = nullptr;
    QComboBox *salesman = nullptr; // only the sales page filters by salesman
    QPushButton *search = nullptr; // 查询
    QPushButton *edit = nullptr;   // 修改
    QPushButton *exportButton = nullptr; // 导出明细到Excel
    QPushButton *importButton = nullptr; // 导入...记录
    QPushButton *reprint = nullptr;      // 重打印
    QPushButton *split = nullptr;        // voucher split of the document of the current line, hidden
    QRadioButton *byName = nullptr;      // 按名称和规格
    QRadioButton *byExpiry = nullptr;    // 按有效期
    QRadioButton *byBatch = nullptr;     // 按批号
    QRadioButton *byNumber = nullptr;    // 按单据号, checked
    DbGrid *grid = nullptr;
    PanelStatusBar *totals = nullptr;

    QList<QRadioButton *> sortOrder() const { return {byName, byExpiry, byBatch, byNumber}; }
};

// What the two pages differ in: the object names, the texts that name number, party and amount,
// and the salesman filter of the sales page.
struct LineQueryLook {
    QString number, party, partyPicker, goods, from, fromPicker, to, toPicker;
    QString salesman = {}; // none when empty
    QString search, edit, exportButton, importButton, reprint, split;
    QStringList sortOrder; // the four radios
    QString grid, totals;  // object names
    QString numberLabel, partyLabel;          // the filters' labels
    QString numberTitle, partyTitle, amountTitle; // the grid's columns; the total is "总" and the amount's
    QString importCaption;                    // 导入销售记录 / 导入入库记录
};
// The controls laid out on the page. The date pickers move on to the next date and choose a day;
// the party picker is the page's to connect.
LineQueryControls NewLineQueryPage(QWidget *page, const LineQueryLook &look);
// The filters a run starts with: the last 30 days, no number, party or goods.
void ResetLineQueryFilters(const LineQueryControls &query);

// The calendar ">>>" of a date filter edit; a chosen day moves the focus to focusAfter.
PickerButton *NewDateFilterPicker(QLineEdit *edit, const QString &name, QWidget *focusAfter = nullptr);
