#pragma once

#include <QWidget>

class DbGrid;
class PageControl;
class PanelStatusBar;
class QLineEdit;
class QPushButton;
class TDemoDM;

// The finance page "财务收支管理": income (TabSheet21, DBGridEh2 over qsrcx) and expense
// (TabSheet22, DBGridEh3 over qzccx) records with their totals, and the two sub-pages that
// open the period statements.
class TTabFinance : public QWidget {
    Q_OBJECT
public:
    explicit TTabFinance(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    PageControl *PageControl2;
    QWidget *TabSheet21; // 收入管理
    QLineEdit *Edit76; // 日期从
    QLineEdit *Edit77; // 到
    QPushButton *BitBtn92; // 查询统计
    DbGrid *DBGridEh2;
    PanelStatusBar *sbcw1;
    QWidget *TabSheet22; // 支出管理
    QLineEdit *Edit79; // 日期从
    QLineEdit *Edit80; // 到
    QPushButton *BitBtn101; // 查询统计
    DbGrid *DBGridEh3;
    PanelStatusBar *sbcw2;
    QWidget *TabSheet23; // 财务应收款账期对账管理
    QWidget *TabSheet20; // 财务应付款对账管理(和供应商对账)

public slots:
    // The income query and totals.
    void BitBtn92Click();
    // The expense query and totals.
    void BitBtn101Click();
};
