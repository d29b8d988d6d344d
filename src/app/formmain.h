#pragma once

#include <QList>
#include <QMainWindow>

class DbGrid;
class PageControl;
class QTimer;
class Report;
class TTabDocumentSummary;
class TTabFinance;
class TTabHelp;
class TTabInboundEntry;
class TTabInboundLines;
class TTabMasterData;
class TTabPayables;
class TTabProfit;
class TTabReceivables;
class TTabReconciliation;
class TTabSalesAnalysis;
class TTabSalesEntry;
class TTabSalesLines;
class TTabStock;

// The main window, the one place that knows every page: the page control pg1 with one page per
// task. Each page is its own class in the folder of the subsystem that owns it and keeps its
// controls as public members named as the components. Pages never reach into each other
// through this window: what one page must tell the others goes through Notices().
class TFormmain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormmain(QWidget *parent = nullptr);
    ~TFormmain() override;

    // Binds every grid to its data source. The program makes the data module after this
    // window and then calls it; a window made when the data module exists binds at once.
    void BindDataModule();

    // The start-up, run once when the window is first shown: the login, the reconnection, the
    // defaults, the narrowing for a restricted operator, the pick lists and the settings forced
    // for the run. False when the program ends instead (login left, or no database).
    bool FormShow();
    // Before the operator leaves a page: false keeps the page.
    bool pg1Changing(QWidget *leaving);
    // After the operator made another page current: that page's action.
    void pg1Change();
    // Disconnects the database and leaves the automatic backup copy.
    void FormClose();
    // The one-shot maximise after the start-up.
    void Timer4Timer();

    // Grids whose current row the mouse wheel moves by one row per notch.
    QList<DbGrid *> WheelGrids() const;

    PageControl *pg1;
    TTabSalesEntry *TabSheet1; // 销售出库单登记
    TTabSalesLines *TabSheet2; // 销售单明细查询
    TTabInboundEntry *TabSheet24; // 入库单登记管理
    TTabInboundLines *TabSheet25; // 入库明细查询
    TTabDocumentSummary *TabSheet3; // 单据汇总/批量打印
    TTabStock *TabSheet7; // 库存报表
    TTabSalesAnalysis *TabSheet6; // 销售分析
    TTabProfit *TabSheet8; // 利润查询
    TTabReceivables *TabSheet12; // 应收款查询, hidden
    TTabPayables *TabSheet15; // 应付款查询, hidden
    TTabReconciliation *TabSheet18; // 单据对帐管理
    TTabFinance *TabSheet19; // 财务收支管理
    TTabMasterData *TabSheet4; // 基础数据管理
    TTabHelp *TabSheet5; // 在线帮助
    QTimer *Timer4;
    // The report component of every print, reading the print buffers through the data module's
    // report data sets.
    Report *rmkdst;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Start-up steps.
    void setDefaultFilters();
    void narrowForRestrictedOperator();
    void fillPickLists();
    void forceRunSettings();
    void setMoreDefaults();
    // Page actions of the two long pages.
    void showMasterData();
    void showHelp();

    bool m_started = false;
    QObject *m_wheelHook = nullptr;
};

extern TFormmain *Formmain;
