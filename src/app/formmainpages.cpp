// The main window's page switching: the question before an entry page is left, and what each
// page does when it becomes the current one.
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
#include "store/goodscatalogue.h"
#include "masterdata/tabmasterdata.h"
#include "masterdata/tabprofit.h"
#include "masterdata/tabstock.h"
#include "platform/system/clock.h"
#include "platform/text/datetext.h"
#include "platform/database/dberror.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/widgets/waitcursor.h"
#include "shell/datamod.h"
#include "shell/querysteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <exception>

bool TFormmain::pg1Changing(QWidget *leaving)
{
    // Both entry pages keep their lines in the one scratch table.
    if (leaving != TabSheet1 && leaving != TabSheet24)
        return true;
    Query *q = DemoDM->qzh;
    qint64 lines = 0;
    try {
        OpenWith(q, QStringLiteral("select count(*) as expr1001 from x_djmxlsb  "));
        lines = q->asInt(QStringLiteral("expr1001"));
    } catch (const DbError &e) {
        q->close();
        ShowDbError(e);
        return true;
    }
    bool allow = true;
    if (lines != 0)
        allow = AskYesNo(QStringLiteral("当前数据没有保存(建议先点击否,再点击“保存整张单据”按钮，先保存好数据)，您确定要离开吗？"),
                         QStringLiteral("询问"));
    q->close();
    return allow;
}

void TFormmain::pg1Change()
{
    // Showing a page runs its queries, over a year of history on most pages.
    const WaitCursor wait;
    QWidget *page = pg1->activePage();
    try {
        if (page == TabSheet1) {
            TabSheet1->BitBtn9Click();
        } else if (page == TabSheet2) {
            try {
                TabSheet2->BitBtn14Click();
            } catch (const std::exception &) {
                // A failed query leaves the list as it is; nothing is reported.
            }
            Query *lines = DemoDM->qdjcx;
            // Without a remembered line nothing is looked for: a search that finds nothing
            // would fetch every line of a long list.
            if (lines->isActive() && lines->hasField(QStringLiteral("iid")) && SelectedRecordId > 0)
                lines->locate(QStringLiteral("iid"), SelectedRecordId);
        } else if (page == TabSheet24) {
            TabSheet24->BitBtn113Click();
        } else if (page == TabSheet25) {
            TabSheet25->BitBtn117Click();
        } else if (page == TabSheet3) {
            DemoDM->qdjcx->close();
            TabSheet3->BitBtn20Click();
        } else if (page == TabSheet7) {
            ReplaceItems(TabSheet7->ComboBox7,
                         ReadColumn(DemoDM->qcx, QStringLiteral("select  * from zgxxb "), QStringLiteral("zgxm")));
            TabSheet7->BitBtn38Click();
        } else if (page == TabSheet8) {
            const QDate today = Clock::Today();
            TabSheet8->Edit55->setText(DateText(today.addDays(-30)));
            TabSheet8->Edit56->setText(DateText(today));
        } else if (page == TabSheet12 || page == TabSheet15) {
            DemoDM->qzqk->close();
            DemoDM->qhkmx->close();
        } else if (page == TabSheet19) {
            TabSheet19->BitBtn92Click();
        } else if (page == TabSheet4) {
            showMasterData();
        } else if (page == TabSheet5) {
            showHelp();
        }
    } catch (const DbError &e) {
        ShowDbError(e);
    }
    FocusFirstField(page);
}

void TFormmain::showMasterData()
{
    ClearGoodsTicks();
    TabSheet4->cbxz->setChecked(false);
    OpenWith(DemoDM->qwj, QStringLiteral("select * from x_pzwjb order by iid "));
    Query *parties = DemoDM->qkh2;
    parties->close();
    parties->setSql(QStringLiteral("select * from x_khmcb where bz= :bz  order by iid "));
    parties->setText(QStringLiteral("bz"), TabSheet4->rbkh1->isChecked() ? QStringLiteral("客户") : QStringLiteral("供应商"));
    parties->open();
    OpenWith(DemoDM->qsp, QStringLiteral("select * from x_spmcb order by iid "));
    OpenWith(DemoDM->qzg, QStringLiteral("select * from zgxxb  order by iid "));
    TabSheet4->LoadSettingsControls();
    ReplaceItems(TabSheet4->ComboBox3, ReadColumn(DemoDM->qcx, QStringLiteral("select distinct bz from zgxxb order by bz "),
                                                  QStringLiteral("bz")));
}

void TFormmain::showHelp()
{
    OpenWith(DemoDM->qcytj, QStringLiteral("select * from x_cytjb order by cytj collate PINYIN "));
    OpenWith(DemoDM->qcj, QStringLiteral("select * from x_sccjb order by iid "));
    OpenWith(DemoDM->qwj, QStringLiteral("select * from x_pzwjb order by iid "));
    TabSheet5->LoadSettingsControls();
}
