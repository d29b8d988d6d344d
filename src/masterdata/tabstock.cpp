#include "masterdata/tabstock.h"

#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/panelstatusbar.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TTabStock::TTabStock(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet7"));

    GroupBox16 = NewGroup(QStringLiteral("GroupBox16"), QStringLiteral("查询条件(不输入条件则查询所有数据)"));
    Edit39 = NewEdit(QStringLiteral("Edit39"));
    Edit40 = NewEdit(QStringLiteral("Edit40"));
    ComboBox7 = NewCombo(QStringLiteral("ComboBox7"));
    BitBtn38 = NewButton(QStringLiteral("BitBtn38"), QStringLiteral("查询"));
    FieldGrid fields(GroupBox16);
    QLabel *label58 = fields.add(QStringLiteral("日期从"), Edit39, QStringLiteral("Label58"));
    QLabel *label59 = fields.add(QStringLiteral("到"), Edit40, QStringLiteral("Label59"));
    QLabel *label64 = fields.add(QStringLiteral("业务员"), ComboBox7, QStringLiteral("Label64"));
    for (QWidget *hidden : std::initializer_list<QWidget *>{Edit39, Edit40, ComboBox7, label58, label59, label64})
        hidden->hide();
    fields.add(BitBtn38);

    DBGrid10 = new DbGrid(DbGrid::Kind::Plain);
    DBGrid10->setObjectName(QStringLiteral("DBGrid10"));
    sbb7 = new PanelStatusBar(QStringLiteral("sbb7"),
                              {QStringLiteral("总库存数量"), QString(), QStringLiteral("总库存金额"), QString()}, 160);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox16);
    layout->addWidget(DBGrid10, 1);
    layout->addWidget(sbb7);

    connect(BitBtn38, &QPushButton::clicked, this, &TTabStock::BitBtn38Click);
}

void TTabStock::bindDataSources(TDemoDM *dm)
{
    DBGrid10->setDataSource(dm->qtj_s);
}

void TTabStock::BitBtn38Click()
{
    // The stock report comes with the stock report itself.
}
