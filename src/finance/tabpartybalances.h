#pragma once

#include <QWidget>

class DbGrid;
class PageControl;
class PanelStatusBar;
class PickerButton;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDemoDM;

// The receivables page "应收款查询" and its twin, the payables page "应付款查询": outstanding
// amounts of the stored documents per party (over qzqk) and the money records per party (over
// qhkmx). Both pages are created hidden and nothing shows them.
class TTabReceivables : public QWidget {
    Q_OBJECT
public:
    explicit TTabReceivables(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    PageControl *PageControl1;
    QWidget *TabSheet13; // 客户欠款汇总
    QLineEdit *Edit58; // 客户姓名
    QPushButton *BitBtn55; // 统计
    QPushButton *BitBtn56; // 导出Excel
    DbGrid *DBGrid14;
    PanelStatusBar *sbb5;
    QWidget *TabSheet14; // 客户还款明细
    QLineEdit *Edit59; // 客户姓名
    QLineEdit *Edit60; // 收款日期从
    PickerButton *BitBtn54;
    QLineEdit *Edit61; // 到
    PickerButton *BitBtn57;
    QRadioButton *rbrq; // 按日期排序
    QRadioButton *rbkh; // 按客户排序
    QPushButton *BitBtn52; // 查询
    QPushButton *BitBtn53; // 导出Excel
    DbGrid *DBGrid15;
    PanelStatusBar *sbb6;

public slots:
    // Outstanding amounts of the outbound documents per customer, and their total.
    void BitBtn55Click();
    void BitBtn56Click();
    // Receipts per customer in a date range, and their total.
    void BitBtn52Click();
    void BitBtn53Click();
};

class TTabPayables : public QWidget {
    Q_OBJECT
public:
    explicit TTabPayables(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    PageControl *pgg5;
    QWidget *TabSheet16; // 应付款汇总
    QLineEdit *Edit62; // 供应商姓名
    QPushButton *BitBtn58; // 统计
    QPushButton *BitBtn59; // 导出Excel
    DbGrid *DBGrid18;
    PanelStatusBar *sbb9;
    QWidget *TabSheet17; // 应付款明细
    QLineEdit *Edit63; // 供应商姓名
    QLineEdit *Edit64; // 付款日期从
    PickerButton *BitBtn62;
    QLineEdit *Edit65; // 到
    PickerButton *BitBtn63;
    QRadioButton *rrbrq; // 按日期排序
    QRadioButton *rrbkh; // 按客户排序
    QPushButton *BitBtn60; // 查询
    QPushButton *BitBtn61; // 导出Excel
    DbGrid *DBGrid19;
    PanelStatusBar *sbb8;

public slots:
    // Outstanding amounts of the inbound documents per supplier, and their total.
    void BitBtn58Click();
    void BitBtn59Click();
    // Payments per supplier in a date range, and their total.
    void BitBtn60Click();
    void BitBtn61Click();
};
