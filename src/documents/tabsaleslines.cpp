#include "documents/tabsaleslines.h"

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
#include "shell/pagenotices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TTabSalesLines::TTabSalesLines(QWidget *parent) : QWidget(parent)
{
    connect(&Notices(), &PageNotices::salesStaffChanged, this,
            [this](const QStringList &staff) { ReplaceItemsKeepText(ComboBox8, staff); });
    setObjectName(QStringLiteral("TabSheet2"));
    Edit11 = NewEdit(QStringLiteral("Edit11"));
    Edit12 = NewEdit(QStringLiteral("Edit12"));
    Edit13 = NewEdit(QStringLiteral("Edit13"));
    Edit14 = NewEdit(QStringLiteral("Edit14"));
    Edit15 = NewEdit(QStringLiteral("Edit15"));
    BitBtn14 = NewButton(QStringLiteral("BitBtn14"), QStringLiteral("查询"));
    DBGrid2 = new DbGrid(DbGrid::Kind::Sortable);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setColumns(LineQueryColumns(QStringLiteral("购买单位"), QStringLiteral("销售金额"), QStringLiteral("销售单号")));
    sb2 = new PanelStatusBar(QStringLiteral("sb2"),
                             {QStringLiteral("总数量"), QString(), QStringLiteral("总销售金额"), QString()}, 160);
    ComboBox8 = NewCombo(QStringLiteral("ComboBox8"));
    const QList<QRadioButton *> order =
        NewSortRadios({QStringLiteral("px1"), QStringLiteral("px2"), QStringLiteral("px3"), QStringLiteral("px4")});
    px1 = order.at(0);
    px2 = order.at(1);
    px3 = order.at(2);
    px4 = order.at(3);
    BitBtn15 = NewButton(QStringLiteral("BitBtn15"), QStringLiteral("修改"));
    BitBtn17 = NewButton(QStringLiteral("BitBtn17"), QStringLiteral("导出明细到Excel"));
    BitBtn131 = NewButton(QStringLiteral("BitBtn131"), QStringLiteral("导入销售记录"));
    GroupBoxFilters = BuildLineQueryPage(
        this,
        {Edit11, QStringLiteral("销售单号"), Edit12, QStringLiteral("购买单位"), Edit13, Edit14, Edit15, BitBtn14,
         ComboBox8, order, BitBtn15, BitBtn17, BitBtn131},
        DBGrid2, sb2);
    BitBtn127 = NewFilterPicker(Edit12, QStringLiteral("BitBtn127"), [this] { BitBtn127Click(); });
    BitBtn18 = NewDateFilterPicker(Edit14, QStringLiteral("BitBtn18"), Edit15);
    BitBtn19 = NewDateFilterPicker(Edit15, QStringLiteral("BitBtn19"));
    connect(BitBtn15, &QPushButton::clicked, this, &TTabSalesLines::BitBtn15Click);
    connect(BitBtn17, &QPushButton::clicked, this, &TTabSalesLines::BitBtn17Click);
    connect(BitBtn131, &QPushButton::clicked, this, &TTabSalesLines::BitBtn131Click);
    connect(DBGrid2, &DbGrid::rowClicked, this, &TTabSalesLines::DBGrid2CellClick);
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

void TTabSalesLines::BitBtn15Click()
{
    LoadQueriedSalesDocument(m_entryPage);
}

void TTabSalesLines::BitBtn17Click()
{
    ExportQueriedLines(DBGrid2);
}

void TTabSalesLines::BitBtn131Click()
{
    ShowTodaysImportDialog(DocumentKind::Sales, window());
}

void TTabSalesLines::BitBtn127Click()
{
    PickPartyFilter(window(), Edit12, false, Edit11);
}

void TTabSalesLines::DBGrid2CellClick()
{
    RememberQueriedLine();
}

void TTabSalesLines::BitBtn14Click()
{
    RunLineQuery({DocumentKind::Sales, Edit11, Edit12, false, Edit13, Edit14, Edit15, ComboBox8, {px1, px2, px3, px4}},
                 sb2);
}

void TTabSalesLines::BitBtn16Click()
{
    ReprintQueriedDocument(MainReport());
}

void TTabSalesLines::btnfh2Click()
{
    PressSplitButton(SplitQueriedDocument);
}
