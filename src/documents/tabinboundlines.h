#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDemoDM;

// The inbound line query "入库明细查询", twin of the sales line query: stored inbound lines
// (DBGridEh1 over qdjcx) with their totals in sb2r.
class TTabInboundLines : public QWidget {
    Q_OBJECT
public:
    explicit TTabInboundLines(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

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

public slots:
    void BitBtn117Click();
    // Reprint of the document of the current line, always as an inbound document.
    void BitBtn119Click();
    void btnfh2rClick();
};
