#include "documents/tabinboundlines.h"

#include "documents/formdrimport.h"
#include "documents/linequery.h"
#include "documents/linequerypage.h"
#include "documents/queriedload.h"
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
    DBGridEh1->setColumns(
        LineQueryColumns(QStringLiteral("供应商名称"), QStringLiteral("入库金额"), QStringLiteral("自动入库单号")));
    sb2r = new PanelStatusBar(QStringLiteral("sb2r"),
                              {QStringLiteral("总数量"), QString(), QStringLiteral("总入库金额"), QString()}, 160);
    const QList<QRadioButton *> order = NewSortRadios(
        {QStringLiteral("rbpx1"), QStringLiteral("rbpx2"), QStringLiteral("rbpx3"), QStringLiteral("rbpx4")});
    rbpx1 = order.at(0);
    rbpx2 = order.at(1);
    rbpx3 = order.at(2);
    rbpx4 = order.at(3);
    BitBtn118 = NewButton(QStringLiteral("BitBtn118"), QStringLiteral("修改"));
    BitBtn120 = NewButton(QStringLiteral("BitBtn120"), QStringLiteral("导出明细到Excel"));
    BitBtn130 = NewButton(QStringLiteral("BitBtn130"), QStringLiteral("导入入库记录"));
    GroupBoxFilters = BuildLineQueryPage(
        this,
        {Edit98, QStringLiteral("入库单号"), Edit99, QStringLiteral("供应商"), Edit100, Edit101, Edit102, BitBtn117,
         nullptr, order, BitBtn118, BitBtn120, BitBtn130},
        DBGridEh1, sb2r);
    BitBtn128 = NewFilterPicker(Edit99, QStringLiteral("BitBtn128"), [this] { BitBtn128Click(); });
    BitBtn121 = NewDateFilterPicker(Edit101, QStringLiteral("BitBtn121"), Edit102);
    BitBtn122 = NewDateFilterPicker(Edit102, QStringLiteral("BitBtn122"));
    connect(BitBtn118, &QPushButton::clicked, this, &TTabInboundLines::BitBtn118Click);
    connect(BitBtn120, &QPushButton::clicked, this, &TTabInboundLines::BitBtn120Click);
    connect(BitBtn130, &QPushButton::clicked, this, &TTabInboundLines::BitBtn130Click);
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

void TTabInboundLines::BitBtn118Click()
{
    LoadQueriedInboundDocument(m_entryPage);
}

void TTabInboundLines::BitBtn120Click()
{
    ExportQueriedLines(DBGridEh1);
}

void TTabInboundLines::BitBtn130Click()
{
    ShowTodaysImportDialog(DocumentKind::Inbound, window());
}

void TTabInboundLines::BitBtn128Click()
{
    PickPartyFilter(window(), Edit99, true, Edit98);
}

void TTabInboundLines::BitBtn117Click()
{
    RunLineQuery({DocumentKind::Inbound, Edit98, Edit99, true, Edit100, Edit101, Edit102, nullptr,
                  {rbpx1, rbpx2, rbpx3, rbpx4}},
                 sb2r);
}

void TTabInboundLines::BitBtn119Click()
{
    ReprintQueriedDocument(MainReport(), DocumentKind::Inbound);
}

void TTabInboundLines::btnfh2rClick()
{
    PressSplitButton(SplitQueriedDocument);
}
