#include "finance/documentmoneypages.h"

#include "platform/dbgrid.h"
#include "shell/datamod.h"

#include <QVBoxLayout>

namespace {
DbGrid *AddMoneyGrid(QWidget *page, const QString &name)
{
    auto *grid = new DbGrid(DbGrid::Kind::Plain);
    grid->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    return grid;
}
} // namespace

TTabDocumentReceipts::TTabDocumentReceipts(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet10"));
    DBGrid13 = AddMoneyGrid(this, QStringLiteral("DBGrid13"));
}

void TTabDocumentReceipts::bindDataSources(TDemoDM *dm)
{
    DBGrid13->setDataSource(dm->qhkmxcx_s);
}

TTabDocumentPayments::TTabDocumentPayments(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet11"));
    DBGrid17 = AddMoneyGrid(this, QStringLiteral("DBGrid17"));
}

void TTabDocumentPayments::bindDataSources(TDemoDM *dm)
{
    DBGrid17->setDataSource(dm->qhkmxcx_s);
}
