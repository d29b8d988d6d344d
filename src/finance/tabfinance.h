#pragma once

#include "finance/moneylist.h"
#include "shell/page.h"

class DbGrid;
class PageControl;
class PanelStatusBar;
class PickerButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDemoDM;

// The finance page "财务收支管理": income (TabSheet21, DBGridEh2 over qsrcx) and expense
// (TabSheet22, DBGridEh3 over qzccx) records with their totals, and the two sub-pages that
// open the period statements. New records are entered in the dialogs TFormxzsr / TFormxzzc.
class TTabFinance : public Page {
    Q_OBJECT
public:
    explicit TTabFinance(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm) override;
    // A run starts with this month in both date ranges; showing the page queries.
    void startUp() override;
    void shown() override;
    // In sight, the list of the sub-page shown is made again by its filter when money changed.
    void dataChanged(DataChanges what) override;

    PageControl *PageControl2;

    QWidget *TabSheet21; // 收入管理
    QGroupBox *GroupBox34; // 查询条件
    QLineEdit *Edit75; // 客户名称
    PickerButton *BitBtn97;
    QGroupBox *GroupBox35; // 日期段选择
    QRadioButton *rbsr1; // 按月
    QRadioButton *rbsr2; // 按年
    QLineEdit *Edit76; // 日期从
    PickerButton *BitBtn75;
    QLineEdit *Edit77; // 到
    PickerButton *BitBtn91;
    QPushButton *BitBtn92; // 查询统计
    QPushButton *BitBtn93; // 新增收入
    QPushButton *BitBtn95; // 删除收入
    QPushButton *BitBtn96; // 导出Excel
    QLabel *Label113, *Label114, *Label115;
    DbGrid *DBGridEh2;
    PanelStatusBar *sbcw1;

    QWidget *TabSheet22; // 支出管理
    QGroupBox *GroupBox36; // 查询条件
    QLineEdit *Edit78; // 供应商名称
    PickerButton *BitBtn98;
    QGroupBox *GroupBox37; // 日期段选择
    QRadioButton *rbzc1; // 按月
    QRadioButton *rbzc2; // 按年
    QLineEdit *Edit79; // 日期从
    PickerButton *BitBtn99;
    QLineEdit *Edit80; // 到
    PickerButton *BitBtn100;
    QPushButton *BitBtn101; // 查询统计
    QPushButton *BitBtn102; // 新增支出
    QPushButton *BitBtn104; // 删除支出
    QPushButton *BitBtn105; // 导出Excel
    DbGrid *DBGridEh3;
    PanelStatusBar *sbcw2;

    QWidget *TabSheet23; // 财务应收款账期对账管理
    QPushButton *BitBtn94;
    QWidget *TabSheet20; // 财务应付款对账管理(和供应商对账)
    QPushButton *BitBtn78;

public slots:
    // The income query and totals; the main window presses it when this page is shown.
    void BitBtn92Click();
    // The expense query and totals.
    void BitBtn101Click();
    // The new-record dialogs; each record saved reaches the list through the store's notice.
    void BitBtn93Click();
    void BitBtn102Click();
    // Delete the current record, after a question.
    void BitBtn95Click();
    void BitBtn104Click();
    // Export the lists.
    void BitBtn96Click();
    void BitBtn105Click();
    // The customer / supplier pickers of the name filters.
    void BitBtn97Click();
    void BitBtn98Click();
    // The date range: this month or this year.
    void rbsr1Click();
    void rbsr2Click();
    void rbzc1Click();
    void rbzc2Click();
    // The sub-page change: the page shown lists, the other list is closed.
    void PageControl2Change();
    // The period statement windows of customers and of suppliers.
    void BitBtn94Click();
    void BitBtn78Click();

private:
    MoneyList incomeList() const;
    MoneyList expenseList() const;
    void pickParty(MoneyKind kind, QLineEdit *name, QLineEdit *next);
};
