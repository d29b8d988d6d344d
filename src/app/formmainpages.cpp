// The main window's pages: the table they are made from, the question before one is left, and
// what one does when it becomes the current page.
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
#include "platform/database/dberror.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/widgets/waitcursor.h"
#include "shell/querysteps.h"

namespace {

struct PageEntry {
    const char *objectName;
    const char *caption;
    bool visible; // on a tab when the window opens
    bool forRestricted; // left visible for an operator restricted to the sales side
    Page *(*make)();
};

template <class T>
Page *Make()
{
    return new T;
}

// The pages in tab order. The receivables and payables pages are made but never shown.
const PageEntry kPages[] = {
    {"TabSheet1", "销售出库单登记", true, true, Make<TTabSalesEntry>},
    {"TabSheet2", "销售单明细查询", true, true, Make<TTabSalesLines>},
    {"TabSheet24", "入库单登记管理", true, false, Make<TTabInboundEntry>},
    {"TabSheet25", "入库明细查询", true, false, Make<TTabInboundLines>},
    {"TabSheet3", "单据汇总/批量打印", true, true, Make<TTabDocumentSummary>},
    {"TabSheet7", "库存报表", true, false, Make<TTabStock>},
    {"TabSheet6", "销售分析", true, false, Make<TTabSalesAnalysis>},
    {"TabSheet8", "利润查询", true, false, Make<TTabProfit>},
    {"TabSheet12", "应收款查询", false, true, Make<TTabReceivables>},
    {"TabSheet15", "应付款查询", false, false, Make<TTabPayables>},
    {"TabSheet18", "单据对帐管理", true, true, Make<TTabReconciliation>},
    {"TabSheet19", "财务收支管理", true, true, Make<TTabFinance>},
    {"TabSheet4", "基础数据管理", true, false, Make<TTabMasterData>},
    {"TabSheet5", "在线帮助", true, true, Make<TTabHelp>},
};

} // namespace

void TFormmain::addPages()
{
    for (const PageEntry &entry : kPages) {
        Page *page = entry.make();
        page->setObjectName(QString::fromLatin1(entry.objectName));
        pg1->addPage(page, QString::fromUtf8(entry.caption), entry.visible);
        m_pages << page;
        if (!entry.forRestricted)
            m_closedToRestricted << page;
    }
}

bool TFormmain::pg1Changing(QWidget *leaving)
{
    auto *page = qobject_cast<Page *>(leaving);
    return !page || page->leaving();
}

void TFormmain::pg1Change()
{
    // Showing a page runs its queries, over a year of history on most pages.
    const WaitCursor wait;
    QWidget *page = pg1->activePage();
    try {
        if (auto *shown = qobject_cast<Page *>(page))
            shown->shown();
    } catch (const DbError &e) {
        ShowDbError(e);
    }
    FocusFirstField(page);
}
