// The main window's start-up: what happens when it is first shown.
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
#include "platform/system/appdir.h"
#include "platform/system/clock.h"
#include "platform/text/datetext.h"
#include "platform/database/dberror.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/pagecontrol.h"
#include "shell/datamod.h"
#include "shell/formdl.h"
#include "shell/global.h"
#include "shell/querysteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace {

const QString kStaffSql = QStringLiteral("select  * from zgxxb ");

// Ends the program from inside the message loop (the login was left, or there is no
// database). The windows never become usable.
void TerminateProgram()
{
    QCoreApplication::exit(0);
}

// Checks a radio button and runs its click handler once: through the toggle when the button
// was not yet checked, directly when it already was.
void CheckAndRun(QRadioButton *button, const std::function<void()> &handler)
{
    if (button->isChecked())
        handler();
    else
        button->setChecked(true);
}

void SetRange(QLineEdit *from, QLineEdit *to, const QDate &first, const QDate &last)
{
    from->setText(DateText(first));
    to->setText(DateText(last));
}

} // namespace

bool TFormmain::FormShow()
{
    m_started = true;
    Formdl->ShowLogin();
    if (!LoginSucceeded) {
        TerminateProgram();
        return false;
    }
    DemoDM->disconnect();
    const DbConnection::OpenResult opened = DemoDM->connect();
    if (opened != DbConnection::OpenResult::Ok) {
        ShowMessage(TDemoDM::ConnectionRefusal(opened));
        TerminateProgram();
        return false;
    }
    try {
        setDefaultFilters();
        pg1->setActivePage(TabSheet1);
        if (GlobalSettings->s_jqx == QStringLiteral("是"))
            narrowForRestrictedOperator();
        TabSheet1->BitBtn9Click();
        fillPickLists();
        OpenWith(DemoDM->qsplsb, QStringLiteral("select * from x_djmxlsb order by iid "));
        TabSheet4->cbkc->setChecked(GlobalSettings->str_kc == QLatin1String("Y"));
        forceRunSettings();
        setMoreDefaults();
        ReplaceItems(TabSheet18->cbywy, ReadColumn(DemoDM->qcx, kStaffSql, QStringLiteral("zgxm")));
    } catch (const DbError &e) {
        ShowDbError(e);
    }
    // The operator starts typing where the page's Enter chain starts.
    FocusFirstField(pg1->activePage());
    Timer4->start();
    return true;
}

void TFormmain::setDefaultFilters()
{
    const QDate today = Clock::Today();
    const QDate monthAgo = today.addDays(-30);
    SetRange(TabSheet2->query.from, TabSheet2->query.to, monthAgo, today);
    for (QLineEdit *filter : {TabSheet2->query.number, TabSheet2->query.party, TabSheet2->query.goods})
        filter->clear();
    SetRange(TabSheet3->Edit19, TabSheet3->Edit20, monthAgo, today);
    SetRange(TabSheet6->Edit34, TabSheet6->Edit35, monthAgo, today);
    SetRange(TabSheet7->Edit39, TabSheet7->Edit40, monthAgo, today);
    SetRange(TabSheet25->query.from, TabSheet25->query.to, monthAgo, today);
    for (QLineEdit *filter : {TabSheet25->query.party, TabSheet25->query.number, TabSheet25->query.goods, TabSheet3->Edit17,
                              TabSheet3->Edit16})
        filter->clear();
    TabSheet1->line.approval->setEditText(QString());
}

// A restricted operator works only with sales entry, the sales line query, the summary and
// the reconciliation of outbound documents, finance and the help page.
void TFormmain::narrowForRestrictedOperator()
{
    CheckAndRun(TabSheet1->rrb7, [this] { TabSheet1->rrb7Click(); });
    TabSheet1->rrb8->hide();
    CheckAndRun(TabSheet3->rrb2, [this] { TabSheet3->rrb2Click(); });
    TabSheet3->rrb1->hide();
    for (QWidget *page : std::initializer_list<QWidget *>{TabSheet7, TabSheet6, TabSheet8, TabSheet15})
        pg1->setPageVisible(page, false);
    CheckAndRun(TabSheet18->rbdz1, [this] { TabSheet18->rbdz1Click(); });
    TabSheet18->rbdz2->hide();
    for (QWidget *page : std::initializer_list<QWidget *>{TabSheet4, TabSheet24, TabSheet25})
        pg1->setPageVisible(page, false);
}

void TFormmain::fillPickLists()
{
    const QStringList approvals = ReadColumn(DemoDM->qcx, QStringLiteral("select * from x_pzwjb order by iid "),
                                             QStringLiteral("pzwj"));
    ReplaceItems(TabSheet1->line.approval, approvals);
    ReplaceItems(TabSheet24->line.approval, approvals);

    ReplaceItems(TabSheet24->header.handler, ReadColumn(DemoDM->qcx, kStaffSql, QStringLiteral("zgxm")));
    TabSheet24->header.handler->setEditText(CurrentUserName);

    const QStringList conditions = ReadColumn(DemoDM->qcx, QStringLiteral("select  * from x_cytjb order by cytj collate PINYIN "),
                                              QStringLiteral("cytj"));
    ReplaceItems(TabSheet1->header.storage, conditions);
    ReplaceItems(TabSheet24->header.storage, conditions);
}

// Numbers always carry today's date and prices two decimals during a run; the automatic
// backup goes to the folder "data" beside the program unless another was chosen.
void TFormmain::forceRunSettings()
{
    GlobalSettings->s_djhbh = QStringLiteral("否");
    GlobalSettings->strws = QStringLiteral("2");
    if (GlobalSettings->strautobf.isEmpty())
        GlobalSettings->strautobf = AppDir::File(QStringLiteral("data"));
    TabSheet5->Edit213->setText(GlobalSettings->strautobf);
    GlobalSettings->SaveSettings();
}

void TFormmain::setMoreDefaults()
{
    const QDate today = Clock::Today();
    SetRange(TabSheet18->erq1, TabSheet18->erq2, today.addDays(-30), today);
    TabSheet1->header.date->setText(DateText(today));
    const QDate firstOfMonth(today.year(), today.month(), 1);
    const QDate lastOfMonth = firstOfMonth.addMonths(1).addDays(-1);
    SetRange(TabSheet19->Edit76, TabSheet19->Edit77, firstOfMonth, lastOfMonth);
    SetRange(TabSheet19->Edit79, TabSheet19->Edit80, firstOfMonth, lastOfMonth);
    TabSheet18->ekhmc->clear();
    TabSheet18->edjh->clear();
    TabSheet18->setPartyTitle(QStringLiteral("客户名称"));
}
