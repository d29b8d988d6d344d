#include "documents/tabsaleslines.h"

#include "documents/linequerypage.h"
#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/panelstatusbar.h"
#include "printing/mainreport.h"
#include "printing/voucherprint.h"
#include "printing/vouchersplit.h"
#include "shell/datamod.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TTabSalesLines::TTabSalesLines(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
    Edit11 = NewEdit(QStringLiteral("Edit11"));
    Edit12 = NewEdit(QStringLiteral("Edit12"));
    Edit13 = NewEdit(QStringLiteral("Edit13"));
    Edit14 = NewEdit(QStringLiteral("Edit14"));
    Edit15 = NewEdit(QStringLiteral("Edit15"));
    BitBtn14 = NewButton(QStringLiteral("BitBtn14"), QStringLiteral("查询"));
    DBGrid2 = new DbGrid(DbGrid::Kind::Sortable);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    sb2 = new PanelStatusBar(QStringLiteral("sb2"),
                             {QStringLiteral("总数量"), QString(), QStringLiteral("总销售金额"), QString()}, 160);
    GroupBoxFilters = BuildLineQueryPage(
        this,
        {Edit11, QStringLiteral("销售单号"), Edit12, QStringLiteral("购买单位"), Edit13, Edit14, Edit15, BitBtn14},
        DBGrid2, sb2);
    connect(BitBtn14, &QPushButton::clicked, this, &TTabSalesLines::BitBtn14Click);

    BitBtn16 = NewButton(QStringLiteral("BitBtn16"), QStringLiteral("重打印"));
    static_cast<QGridLayout *>(GroupBoxFilters->layout())->addWidget(BitBtn16, 1, 5);
    btnfh2 = NewButton(QStringLiteral("btnfh2"), QStringLiteral("btnfh2"));
    btnfh2->setParent(this);
    btnfh2->hide();
    connect(BitBtn16, &QPushButton::clicked, this, &TTabSalesLines::BitBtn16Click);
    connect(btnfh2, &QPushButton::clicked, this, &TTabSalesLines::btnfh2Click);
}

void TTabSalesLines::bindDataSources(TDemoDM *dm)
{
    DBGrid2->setDataSource(dm->qdjcx_s);
}

void TTabSalesLines::BitBtn14Click()
{
    // The sales line query comes with the line queries.
}

void TTabSalesLines::BitBtn16Click()
{
    ReprintQueriedDocument(MainReport());
}

void TTabSalesLines::btnfh2Click()
{
    PressSplitButton(SplitQueriedDocument);
}
