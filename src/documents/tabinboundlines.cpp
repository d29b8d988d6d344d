#include "documents/tabinboundlines.h"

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

TTabInboundLines::TTabInboundLines(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet25"));
    Edit98 = NewEdit(QStringLiteral("Edit98"));
    Edit99 = NewEdit(QStringLiteral("Edit99"));
    Edit100 = NewEdit(QStringLiteral("Edit100"));
    Edit101 = NewEdit(QStringLiteral("Edit101"));
    Edit102 = NewEdit(QStringLiteral("Edit102"));
    BitBtn117 = NewButton(QStringLiteral("BitBtn117"), QStringLiteral("查询"));
    DBGridEh1 = new DbGrid(DbGrid::Kind::Sortable);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    sb2r = new PanelStatusBar(QStringLiteral("sb2r"),
                              {QStringLiteral("总数量"), QString(), QStringLiteral("总入库金额"), QString()}, 160);
    GroupBoxFilters = BuildLineQueryPage(
        this,
        {Edit98, QStringLiteral("入库单号"), Edit99, QStringLiteral("供应商"), Edit100, Edit101, Edit102, BitBtn117},
        DBGridEh1, sb2r);
    connect(BitBtn117, &QPushButton::clicked, this, &TTabInboundLines::BitBtn117Click);

    BitBtn119 = NewButton(QStringLiteral("BitBtn119"), QStringLiteral("重打印"));
    static_cast<QGridLayout *>(GroupBoxFilters->layout())->addWidget(BitBtn119, 1, 5);
    btnfh2r = NewButton(QStringLiteral("btnfh2r"), QStringLiteral("btnfh2r"));
    btnfh2r->setParent(this);
    btnfh2r->hide();
    connect(BitBtn119, &QPushButton::clicked, this, &TTabInboundLines::BitBtn119Click);
    connect(btnfh2r, &QPushButton::clicked, this, &TTabInboundLines::btnfh2rClick);
}

void TTabInboundLines::bindDataSources(TDemoDM *dm)
{
    DBGridEh1->setDataSource(dm->qdjcx_s);
}

void TTabInboundLines::BitBtn117Click()
{
    // The inbound line query comes with the line queries.
}

void TTabInboundLines::BitBtn119Click()
{
    ReprintQueriedDocument(MainReport(), DocumentKind::Inbound);
}

void TTabInboundLines::btnfh2rClick()
{
    PressSplitButton(SplitQueriedDocument);
}
