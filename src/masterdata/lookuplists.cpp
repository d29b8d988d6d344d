#include "masterdata/lookuplists.h"

#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "shell/datamod.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
QGroupBox *ListBox(const QString &name, const QString &caption, const QString &gridName, DbGrid **grid)
{
    QGroupBox *box = NewGroup(name, caption);
    *grid = new DbGrid(DbGrid::Kind::Plain);
    (*grid)->setObjectName(gridName);
    (new QVBoxLayout(box))->addWidget(*grid);
    return box;
}
} // namespace

TLookupLists::TLookupLists(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LookupLists"));
    GroupBox17 = ListBox(QStringLiteral("GroupBox17"), QStringLiteral("生产厂家信息设置"), QStringLiteral("DBGrid11"), &DBGrid11);
    GroupBox26 = ListBox(QStringLiteral("GroupBox26"), QStringLiteral("批准文号设置"), QStringLiteral("DBGrid20"), &DBGrid20);
    GroupBox43 = ListBox(QStringLiteral("GroupBox43"), QStringLiteral("存运条件设备"), QStringLiteral("DBGrid22"), &DBGrid22);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GroupBox17);
    layout->addWidget(GroupBox26);
    layout->addWidget(GroupBox43);
}

void TLookupLists::bindDataSources(TDemoDM *dm)
{
    DBGrid11->setDataSource(dm->qcj_s);
    DBGrid20->setDataSource(dm->qwj_s);
    DBGrid22->setDataSource(dm->qcytj_s);
}
