#include "masterdata/tabprofit.h"

#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/panelstatusbar.h"
#include "shell/datamod.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TTabProfit::TTabProfit(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet8"));

    GroupBox18 = NewGroup(QStringLiteral("GroupBox18"), QStringLiteral("查询条件"));
    Edit55 = NewEdit(QStringLiteral("Edit55"));
    Edit56 = NewEdit(QStringLiteral("Edit56"));
    FieldGrid fields(GroupBox18);
    fields.add(QStringLiteral("日期从"), Edit55, QStringLiteral("Label73"));
    fields.add(QStringLiteral("到"), Edit56, QStringLiteral("Label74"));

    DBGrid12 = new DbGrid(DbGrid::Kind::Plain);
    DBGrid12->setObjectName(QStringLiteral("DBGrid12"));
    sbb1 = new PanelStatusBar(QStringLiteral("sbb1"),
                              {QStringLiteral("总销售金额"), QString(), QStringLiteral("总利润"), QString()}, 200);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox18);
    layout->addWidget(DBGrid12, 1);
    layout->addWidget(sbb1);
}

void TTabProfit::bindDataSources(TDemoDM *dm)
{
    DBGrid12->setDataSource(dm->qllcx_s);
}
