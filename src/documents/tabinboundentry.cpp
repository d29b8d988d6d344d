#include "documents/tabinboundentry.h"

#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/panelstatusbar.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TTabInboundEntry::TTabInboundEntry(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet24"));

    GroupBox14 = NewGroup(QStringLiteral("GroupBox14"), QString());
    ComboBox10 = NewCombo(QStringLiteral("ComboBox10"));
    ComboBox10->setMaxVisibleItems(10);
    ComboBox12 = NewCombo(QStringLiteral("ComboBox12"));
    ComboBox12->setMaxVisibleItems(10);
    FieldGrid header(GroupBox14);
    header.add(QStringLiteral("经手人"), ComboBox10);
    header.add(QStringLiteral("存运条件"), ComboBox12);

    GroupBox39 = NewGroup(QStringLiteral("GroupBox39"), QStringLiteral("输入一行商品记录(可输商品名称拼音助记符)"));
    ComboBox14 = NewCombo(QStringLiteral("ComboBox14"));
    ComboBox14->setMaxVisibleItems(20);
    FieldGrid line(GroupBox39);
    line.add(QStringLiteral("批准文号"), ComboBox14);

    GroupBox40 = NewGroup(QStringLiteral("GroupBox40"), QStringLiteral("双击下面网格的一行记录可以修改"));
    DBGrid21 = new DbGrid(DbGrid::Kind::Plain);
    DBGrid21->setObjectName(QStringLiteral("DBGrid21"));
    BitBtn113 = NewButton(QStringLiteral("BitBtn113"), QStringLiteral("新增一张单据"));
    auto *panel6 = new QVBoxLayout;
    panel6->addWidget(BitBtn113);
    panel6->addStretch(1);
    auto *lines = new QHBoxLayout(GroupBox40);
    lines->addWidget(DBGrid21, 1);
    lines->addLayout(panel6);

    sb1r = new PanelStatusBar(QStringLiteral("sb1r"),
                              {QStringLiteral("总数量"), QString(), QStringLiteral("总入库金额"), QString()}, 160);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox14);
    layout->addWidget(GroupBox39);
    layout->addWidget(GroupBox40, 1);
    layout->addWidget(sb1r);

    connect(BitBtn113, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn113Click);
}

void TTabInboundEntry::bindDataSources(TDemoDM *dm)
{
    DBGrid21->setDataSource(dm->qsplsb_s);
}

void TTabInboundEntry::BitBtn113Click()
{
    // Starting a new inbound document comes with the inbound entry.
}
