#include "masterdata/tabanalysis.h"

#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/panelstatusbar.h"
#include "shell/datamod.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TTabSalesAnalysis::TTabSalesAnalysis(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet6"));

    GroupBox10 = NewGroup(QStringLiteral("GroupBox10"), QStringLiteral("查询条件"));
    Edit34 = NewEdit(QStringLiteral("Edit34"));
    Edit35 = NewEdit(QStringLiteral("Edit35"));
    FieldGrid fields(GroupBox10);
    fields.add(QStringLiteral("日期从"), Edit34, QStringLiteral("Label53"));
    fields.add(QStringLiteral("到"), Edit35, QStringLiteral("Label54"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox10);
    for (auto [grid, name, shown] : {std::tuple{&DBGrid8, "DBGrid8", true},
                                     std::tuple{&DBGrid9, "DBGrid9", false},
                                     std::tuple{&DBGrid16, "DBGrid16", false}}) {
        *grid = new DbGrid(DbGrid::Kind::Plain);
        (*grid)->setObjectName(QString::fromLatin1(name));
        (*grid)->setVisible(shown);
        layout->addWidget(*grid, 1);
    }
    sb4 = new PanelStatusBar(QStringLiteral("sb4"),
                             {QStringLiteral("总数量"), QString(), QStringLiteral("总金额"), QString()}, 160);
    layout->addWidget(sb4);
}

void TTabSalesAnalysis::bindDataSources(TDemoDM *dm)
{
    for (DbGrid *grid : {DBGrid8, DBGrid9, DBGrid16})
        grid->setDataSource(dm->qfx_s);
}
