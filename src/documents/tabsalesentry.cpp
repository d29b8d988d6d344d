#include "documents/tabsalesentry.h"

#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/panelstatusbar.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TTabSalesEntry::TTabSalesEntry(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));

    GroupBox1 = NewGroup(QStringLiteral("GroupBox1"), QString());
    Edit1 = NewEdit(QStringLiteral("Edit1"));
    ComboBox5 = NewCombo(QStringLiteral("ComboBox5"));
    ComboBox5->setMaxVisibleItems(10);
    GroupBox15 = NewGroup(QStringLiteral("GroupBox15"), QString());
    rrb7 = NewRadio(QStringLiteral("rrb7"), QStringLiteral("出库单(销售单)"), true);
    rrb8 = NewRadio(QStringLiteral("rrb8"), QStringLiteral("入库单"));
    auto *kinds = new QHBoxLayout(GroupBox15);
    kinds->addWidget(rrb7);
    kinds->addWidget(rrb8);
    GroupBox15->hide();
    FieldGrid header(GroupBox1);
    header.add(QStringLiteral("填单日期"), Edit1);
    header.add(QStringLiteral("存运条件"), ComboBox5);
    header.add(GroupBox15);

    GroupBox2 = NewGroup(QStringLiteral("GroupBox2"), QStringLiteral("输入一行商品记录(可输商品名称拼音助记符)"));
    ComboBox6 = NewCombo(QStringLiteral("ComboBox6"));
    ComboBox6->setMaxVisibleItems(20);
    FieldGrid line(GroupBox2);
    line.add(QStringLiteral("批准文号"), ComboBox6);

    GroupBox3 = NewGroup(QStringLiteral("GroupBox3"), QStringLiteral("双击下面网格的一行记录可以修改"));
    DBGrid1 = new DbGrid(DbGrid::Kind::Plain);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    BitBtn9 = NewButton(QStringLiteral("BitBtn9"), QStringLiteral("新增一张单据"));
    auto *panel1 = new QVBoxLayout;
    panel1->addWidget(BitBtn9);
    panel1->addStretch(1);
    auto *lines = new QHBoxLayout(GroupBox3);
    lines->addWidget(DBGrid1, 1);
    lines->addLayout(panel1);

    sb1 = new PanelStatusBar(QStringLiteral("sb1"),
                             {QStringLiteral("总数量"), QString(), QStringLiteral("总销售金额"), QString()}, 160);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3, 1);
    layout->addWidget(sb1);

    connect(BitBtn9, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn9Click);
    // Checking a kind from code runs its handler as a click does.
    connect(rrb7, &QRadioButton::toggled, this, [this](bool on) { if (on) rrb7Click(); });
    connect(rrb8, &QRadioButton::toggled, this, [this](bool on) { if (on) rrb8Click(); });
}

void TTabSalesEntry::bindDataSources(TDemoDM *dm)
{
    DBGrid1->setDataSource(dm->qsplsb_s);
}

void TTabSalesEntry::BitBtn9Click()
{
    // Starting a new document comes with the document entry.
}

void TTabSalesEntry::rrb7Click() {}

void TTabSalesEntry::rrb8Click() {}
