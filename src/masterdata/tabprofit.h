#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class QGroupBox;
class QLineEdit;
class TDemoDM;

// The profit query "利润查询": profit per goods (DBGrid12 over qllcx), totals in sbb1.
class TTabProfit : public QWidget {
    Q_OBJECT
public:
    explicit TTabProfit(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    QGroupBox *GroupBox18; // 查询条件
    QLineEdit *Edit55; // 日期从
    QLineEdit *Edit56; // 到
    DbGrid *DBGrid12;
    PanelStatusBar *sbb1;
};
