#include "finance/tabpartybalances.h"

#include "platform/dbgrid.h"
#include "platform/pagecontrol.h"
#include "platform/panelstatusbar.h"
#include "shell/datamod.h"

#include <QVBoxLayout>

namespace {

// One sub-page: a list and the one total at its foot.
QWidget *AddListPage(PageControl *pages, const QString &pageName, const QString &caption,
                     const QString &gridName, DbGrid **grid, const QString &barName,
                     const QString &totalCaption, PanelStatusBar **bar)
{
    auto *page = new QWidget;
    page->setObjectName(pageName);
    *grid = new DbGrid(DbGrid::Kind::Plain);
    (*grid)->setObjectName(gridName);
    *bar = new PanelStatusBar(barName, {totalCaption, QString()}, 200);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(*grid, 1);
    layout->addWidget(*bar);
    pages->addPage(page, caption);
    return page;
}

PageControl *AddPageControl(QWidget *tab, const QString &name)
{
    auto *pages = new PageControl;
    pages->setObjectName(name);
    (new QVBoxLayout(tab))->addWidget(pages);
    return pages;
}

} // namespace

TTabReceivables::TTabReceivables(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet12"));
    PageControl1 = AddPageControl(this, QStringLiteral("PageControl1"));
    TabSheet13 = AddListPage(PageControl1, QStringLiteral("TabSheet13"), QStringLiteral("客户欠款汇总"),
                             QStringLiteral("DBGrid14"), &DBGrid14, QStringLiteral("sbb5"),
                             QStringLiteral("总应收金额"), &sbb5);
    TabSheet14 = AddListPage(PageControl1, QStringLiteral("TabSheet14"), QStringLiteral("客户还款明细"),
                             QStringLiteral("DBGrid15"), &DBGrid15, QStringLiteral("sbb6"),
                             QStringLiteral("总收款金额"), &sbb6);
}

void TTabReceivables::bindDataSources(TDemoDM *dm)
{
    DBGrid14->setDataSource(dm->qzqk_s);
    DBGrid15->setDataSource(dm->qhkmx_s);
}

TTabPayables::TTabPayables(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet15"));
    pgg5 = AddPageControl(this, QStringLiteral("pgg5"));
    TabSheet16 = AddListPage(pgg5, QStringLiteral("TabSheet16"), QStringLiteral("应付款汇总"),
                             QStringLiteral("DBGrid18"), &DBGrid18, QStringLiteral("sbb9"),
                             QStringLiteral("总付款金额"), &sbb9);
    TabSheet17 = AddListPage(pgg5, QStringLiteral("TabSheet17"), QStringLiteral("应付款明细"),
                             QStringLiteral("DBGrid19"), &DBGrid19, QStringLiteral("sbb8"),
                             QStringLiteral("总付款金额"), &sbb8);
}

void TTabPayables::bindDataSources(TDemoDM *dm)
{
    DBGrid18->setDataSource(dm->qzqk_s);
    DBGrid19->setDataSource(dm->qhkmx_s);
}
