#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class QGroupBox;
class QLineEdit;
class TDemoDM;

// The sales analysis "销售分析": totals per customer (DBGrid8), goods name (DBGrid9) or
// salesman (DBGrid16), three grids over qfx on top of each other; totals in sb4.
class TTabSalesAnalysis : public QWidget {
    Q_OBJECT
public:
    explicit TTabSalesAnalysis(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    QGroupBox *GroupBox10; // 查询条件
    QLineEdit *Edit34; // 日期从
    QLineEdit *Edit35; // 到
    DbGrid *DBGrid8; // per customer, shown at start
    DbGrid *DBGrid9; // per goods name, hidden at start
    DbGrid *DBGrid16; // per salesman, hidden at start
    PanelStatusBar *sb4;
};
