#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class PickerButton;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDemoDM;
class TTabInboundEntry;

// The inbound line query "入库明细查询", twin of the sales line query: stored inbound lines
// (DBGridEh1 over qdjcx) with their totals in sb2r.
class TTabInboundLines : public QWidget {
    Q_OBJECT
public:
    explicit TTabInboundLines(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);
    // The entry page that 修改 loads the document of the current line into.
    void setEntryPage(TTabInboundEntry *page) { m_entryPage = page; }

    QGroupBox *GroupBoxFilters; // 查询条件
    QLineEdit *Edit98; // 入库单号
    QLineEdit *Edit99; // 供应商
    QLineEdit *Edit100; // 药品名称或规格
    QLineEdit *Edit101; // 日期从
    QLineEdit *Edit102; // 到
    QPushButton *BitBtn117; // 查询
    QPushButton *BitBtn119; // 重打印
    QPushButton *btnfh2r; // voucher split of the document of the current line, hidden
    DbGrid *DBGridEh1;
    PanelStatusBar *sb2r;
    PickerButton *BitBtn128; // supplier picker for Edit99
    PickerButton *BitBtn121; // calendar for Edit101
    PickerButton *BitBtn122; // calendar for Edit102
    QRadioButton *rbpx1; // 按名称和规格
    QRadioButton *rbpx2; // 按有效期
    QRadioButton *rbpx3; // 按批号
    QRadioButton *rbpx4; // 按单据号
    QPushButton *BitBtn118; // 修改
    QPushButton *BitBtn120; // 导出明细到Excel
    QPushButton *BitBtn130; // 导入入库记录

public slots:
    // The document of the current line into the inbound page, for changes.
    void BitBtn118Click();
    void BitBtn120Click();
    // The removal of today's imported inbound records.
    void BitBtn130Click();
    void BitBtn128Click();
    // The query. A date that is not a date is refused, database errors are shown.
    void BitBtn117Click();
    // Reprint of the document of the current line, always as an inbound document.
    void BitBtn119Click();
    void btnfh2rClick();

private:
    TTabInboundEntry *m_entryPage = nullptr;
};
