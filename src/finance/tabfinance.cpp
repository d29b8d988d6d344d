#include "finance/tabfinance.h"

#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/pagecontrol.h"
#include "platform/panelstatusbar.h"
#include "shell/datamod.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One money sub-page: its date range and query button above the records, totals below.
struct MoneyPage {
    QString page, group, from, to, button, grid, bar;
};

QWidget *BuildMoneyPage(const MoneyPage &names, QLineEdit **from, QLineEdit **to,
                        QPushButton **query, DbGrid **grid, PanelStatusBar **bar)
{
    auto *page = new QWidget;
    page->setObjectName(names.page);
    QGroupBox *filters = NewGroup(names.group, QStringLiteral("查询条件"));
    *from = NewEdit(names.from);
    *to = NewEdit(names.to);
    *query = NewButton(names.button, QStringLiteral("查询统计"));
    FieldGrid fields(filters);
    fields.add(QStringLiteral("日期从"), *from);
    fields.add(QStringLiteral("到"), *to);
    fields.add(*query);
    *grid = new DbGrid(DbGrid::Kind::Sortable);
    (*grid)->setObjectName(names.grid);
    *bar = new PanelStatusBar(names.bar,
                              {QStringLiteral("合计收入"), QString(), QStringLiteral("合计支出"), QString(),
                               QStringLiteral("结余金额"), QString()},
                              120);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(filters);
    layout->addWidget(*grid, 1);
    layout->addWidget(*bar);
    return page;
}

QWidget *StatementPage(const QString &pageName)
{
    auto *page = new QWidget;
    page->setObjectName(pageName);
    return page;
}

} // namespace

TTabFinance::TTabFinance(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet19"));
    PageControl2 = new PageControl;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    TabSheet21 = BuildMoneyPage({QStringLiteral("TabSheet21"), QStringLiteral("GroupBox34"), QStringLiteral("Edit76"),
                                 QStringLiteral("Edit77"), QStringLiteral("BitBtn92"), QStringLiteral("DBGridEh2"),
                                 QStringLiteral("sbcw1")},
                                &Edit76, &Edit77, &BitBtn92, &DBGridEh2, &sbcw1);
    TabSheet22 = BuildMoneyPage({QStringLiteral("TabSheet22"), QStringLiteral("GroupBox36"), QStringLiteral("Edit79"),
                                 QStringLiteral("Edit80"), QStringLiteral("BitBtn101"), QStringLiteral("DBGridEh3"),
                                 QStringLiteral("sbcw2")},
                                &Edit79, &Edit80, &BitBtn101, &DBGridEh3, &sbcw2);
    TabSheet23 = StatementPage(QStringLiteral("TabSheet23"));
    TabSheet20 = StatementPage(QStringLiteral("TabSheet20"));
    PageControl2->addPage(TabSheet21, QStringLiteral("收入管理"));
    PageControl2->addPage(TabSheet22, QStringLiteral("支出管理"));
    PageControl2->addPage(TabSheet23, QStringLiteral("财务应收款账期对账管理"));
    PageControl2->addPage(TabSheet20, QStringLiteral("财务应付款对账管理(和供应商对账)"));
    (new QVBoxLayout(this))->addWidget(PageControl2);

    connect(BitBtn92, &QPushButton::clicked, this, &TTabFinance::BitBtn92Click);
    connect(BitBtn101, &QPushButton::clicked, this, &TTabFinance::BitBtn101Click);
}

void TTabFinance::bindDataSources(TDemoDM *dm)
{
    DBGridEh2->setDataSource(dm->qsrcx_s);
    DBGridEh3->setDataSource(dm->qzccx_s);
}

void TTabFinance::BitBtn92Click()
{
    // The income query comes with income and expense.
}

void TTabFinance::BitBtn101Click()
{
    // The expense query comes with income and expense.
}
