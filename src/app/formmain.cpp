#include "app/formmain.h"

#include "app/tabhelp.h"
#include "documents/tabinboundentry.h"
#include "documents/tabinboundlines.h"
#include "documents/tabsalesentry.h"
#include "documents/tabsaleslines.h"
#include "documents/tabsummary.h"
#include "finance/tabfinance.h"
#include "finance/tabpartybalances.h"
#include "finance/tabreconciliation.h"
#include "masterdata/tabanalysis.h"
#include "masterdata/tabmasterdata.h"
#include "masterdata/tabprofit.h"
#include "masterdata/tabstock.h"
#include "platform/widgets/accessibility.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/report/report.h"
#include "platform/widgets/windowplacement.h"
#include "shell/autobackup.h"
#include "shell/datamod.h"
#include "shell/pagenotices.h"
#include "shell/reportservice.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTimer>

TFormmain *Formmain = nullptr;

TFormmain::TFormmain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Formmain"));
    setWindowTitle(QStringLiteral("Quintara"));

    pg1 = new PageControl;
    pg1->setObjectName(QStringLiteral("pg1"));
    TabSheet1 = new TTabSalesEntry;
    TabSheet2 = new TTabSalesLines;
    TabSheet24 = new TTabInboundEntry;
    TabSheet25 = new TTabInboundLines;
    TabSheet3 = new TTabDocumentSummary;
    TabSheet7 = new TTabStock;
    TabSheet6 = new TTabSalesAnalysis;
    TabSheet8 = new TTabProfit;
    TabSheet12 = new TTabReceivables;
    TabSheet15 = new TTabPayables;
    TabSheet18 = new TTabReconciliation;
    TabSheet19 = new TTabFinance;
    TabSheet4 = new TTabMasterData;
    TabSheet5 = new TTabHelp;
    pg1->addPage(TabSheet1, QStringLiteral("销售出库单登记"));
    pg1->addPage(TabSheet2, QStringLiteral("销售单明细查询"));
    pg1->addPage(TabSheet24, QStringLiteral("入库单登记管理"));
    pg1->addPage(TabSheet25, QStringLiteral("入库明细查询"));
    pg1->addPage(TabSheet3, QStringLiteral("单据汇总/批量打印"));
    pg1->addPage(TabSheet7, QStringLiteral("库存报表"));
    pg1->addPage(TabSheet6, QStringLiteral("销售分析"));
    pg1->addPage(TabSheet8, QStringLiteral("利润查询"));
    pg1->addPage(TabSheet12, QStringLiteral("应收款查询"), false);
    pg1->addPage(TabSheet15, QStringLiteral("应付款查询"), false);
    pg1->addPage(TabSheet18, QStringLiteral("单据对帐管理"));
    pg1->addPage(TabSheet19, QStringLiteral("财务收支管理"));
    pg1->addPage(TabSheet4, QStringLiteral("基础数据管理"));
    pg1->addPage(TabSheet5, QStringLiteral("在线帮助"));
    pg1->setActivePage(TabSheet1);
    setCentralWidget(pg1);

    pg1->setChangingHandler([this](QWidget *leaving, QWidget *) { return pg1Changing(leaving); });
    connect(pg1, &PageControl::changed, this, [this] { pg1Change(); });

    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(500);
    connect(Timer4, &QTimer::timeout, this, &TFormmain::Timer4Timer);

    rmkdst = new Report(QStringLiteral("rmkdst"), this);
    SetMainWindowReport(rmkdst);

    // The query pages load a clicked line into their entry page, and any page may ask for
    // another page to come forward.
    TabSheet2->setEntryPage(TabSheet1);
    TabSheet25->setEntryPage(TabSheet24);
    connect(&Notices(), &PageNotices::pageRequested, this, [this](QWidget *page) { pg1->setActivePage(page); });

    resize(1112, 708);
    CentreOnScreen(this);

    // The wheel over one of these grids, while it has the focus, moves its current row.
    m_wheelHook = InstallGridWheelHook([this](DbGrid *grid) { return WheelGrids().contains(grid); });
    if (DemoDM)
        BindDataModule();
    NameControlsForAccessibility(this);
}

TFormmain::~TFormmain()
{
    if (MainWindowReport() == rmkdst)
        SetMainWindowReport(nullptr);
    delete m_wheelHook;
}

void TFormmain::BindDataModule()
{
    TabSheet1->bindDataSources(DemoDM);
    TabSheet2->bindDataSources(DemoDM);
    TabSheet24->bindDataSources(DemoDM);
    TabSheet25->bindDataSources(DemoDM);
    TabSheet3->bindDataSources(DemoDM);
    TabSheet7->bindDataSources(DemoDM);
    TabSheet6->bindDataSources(DemoDM);
    TabSheet8->bindDataSources(DemoDM);
    TabSheet12->bindDataSources(DemoDM);
    TabSheet15->bindDataSources(DemoDM);
    TabSheet18->bindDataSources(DemoDM);
    TabSheet19->bindDataSources(DemoDM);
    TabSheet4->bindDataSources(DemoDM);
    TabSheet5->bindDataSources(DemoDM);
    for (ReportDataSet *ds : {DemoDM->qkhdb_s, DemoDM->qdddb_s, DemoDM->qkhdbd_s, DemoDM->qddddb_s,
                              DemoDM->qkhdzdb_s, DemoDM->qdddzdb_s})
        rmkdst->addDataSet(ds);
}

QList<DbGrid *> TFormmain::WheelGrids() const
{
    return {TabSheet1->document.grid,  TabSheet2->query.grid,   TabSheet3->dbgrid3, TabSheet3->DBGrid4,
            TabSheet7->DBGrid10, TabSheet6->DBGrid16,  TabSheet8->DBGrid12, TabSheet12->owedGrid,
            TabSheet4->dbgrid6,  TabSheet4->DBGrid5};
}

void TFormmain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // The start-up shows the login dialog modally: it runs from the message loop, after the
    // show has finished.
    QMetaObject::invokeMethod(this, [this] { FormShow(); }, Qt::QueuedConnection);
}

void TFormmain::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TFormmain::FormClose()
{
    DemoDM->disconnect();
    AutomaticBackup(TabSheet5->Edit213->text());
}

void TFormmain::Timer4Timer()
{
    Timer4->stop();
    setWindowState(windowState() | Qt::WindowMaximized);
}
