#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class PickerButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDemoDM;
class TTabSalesEntry;

// The sales line query "销售单明细查询": stored sales lines by filters (DBGrid2 over qdjcx)
// with their totals in sb2.
class TTabSalesLines : public QWidget {
    Q_OBJECT
public:
    explicit TTabSalesLines(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);
    // The entry page that 修改 loads the document of the current line into.
    void setEntryPage(TTabSalesEntry *page) { m_entryPage = page; }

    QGroupBox *GroupBoxFilters; // 查询条件
    QLineEdit *Edit11; // 销售单号
    QLineEdit *Edit12; // 购买单位
    QLineEdit *Edit13; // 药品名称或规格
    QLineEdit *Edit14; // 日期从
    QLineEdit *Edit15; // 到
    QPushButton *BitBtn14; // 查询
    QPushButton *BitBtn16; // 重打印
    QPushButton *btnfh2; // voucher split of the document of the current line, hidden
    DbGrid *DBGrid2;
    PanelStatusBar *sb2;
    PickerButton *BitBtn127; // customer picker for Edit12
    PickerButton *BitBtn18; // calendar for Edit14
    PickerButton *BitBtn19; // calendar for Edit15
    QComboBox *ComboBox8; // 发货人: every operator name, from the sales page's new document
    QRadioButton *px1; // 按名称和规格
    QRadioButton *px2; // 按有效期
    QRadioButton *px3; // 按批号
    QRadioButton *px4; // 按单据号
    QPushButton *BitBtn15; // 修改
    QPushButton *BitBtn17; // 导出明细到Excel
    QPushButton *BitBtn131; // 导入销售记录

public slots:
    // The document of the current line into the sales page, for changes.
    void BitBtn15Click();
    void BitBtn17Click();
    // The removal of today's imported sales records.
    void BitBtn131Click();
    void BitBtn127Click();
    // A click on a line remembers its id, so showing the page again finds it.
    void DBGrid2CellClick();
    // The query. A date that is not a date is refused, database errors are shown.
    void BitBtn14Click();
    // Reprint of the document of the current line, with the kind of that document.
    void BitBtn16Click();
    void btnfh2Click();

private:
    TTabSalesEntry *m_entryPage = nullptr;
};
