#pragma once

#include <QWidget>

class DbGrid;
class PageControl;
class PanelStatusBar;
class TDemoDM;

// The receivables page "应收款查询" and its twin, the payables page "应付款查询": outstanding
// amounts per party (over qzqk) and money records per party (over qhkmx). Both pages are
// created hidden and nothing shows them.
class TTabReceivables : public QWidget {
    Q_OBJECT
public:
    explicit TTabReceivables(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    PageControl *PageControl1;
    QWidget *TabSheet13; // 客户欠款汇总
    DbGrid *DBGrid14;
    PanelStatusBar *sbb5;
    QWidget *TabSheet14; // 客户还款明细
    DbGrid *DBGrid15;
    PanelStatusBar *sbb6;
};

class TTabPayables : public QWidget {
    Q_OBJECT
public:
    explicit TTabPayables(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    PageControl *pgg5;
    QWidget *TabSheet16; // 应付款汇总
    DbGrid *DBGrid18;
    PanelStatusBar *sbb9;
    QWidget *TabSheet17; // 应付款明细
    DbGrid *DBGrid19;
    PanelStatusBar *sbb8;
};
