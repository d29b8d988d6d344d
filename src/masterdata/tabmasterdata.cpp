#include "masterdata/tabmasterdata.h"

#include "masterdata/formdyzl.h"
#include "store/goodscatalogue.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/fieldgrid.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "shell/guarded.h"
#include "shell/querysteps.h"
#include "shell/relist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

TTabMasterData::TTabMasterData(QWidget *parent) : Page(parent)
{
    setObjectName(QStringLiteral("TabSheet4"));

    parties = new MasterParties;
    goods = new MasterGoods;
    operators = new MasterOperators;
    settings = new MasterSettings(this);
    auto *operatorsBox = static_cast<QVBoxLayout *>(operators->GroupBox9->layout());
    for (QWidget *w : settings->boxWidgets())
        operatorsBox->addWidget(w);

    // Parties above goods, operators beside them. The page holds more than a small screen
    // shows, so it scrolls rather than widening the main window past the screen.
    auto *content = new QWidget;
    auto *columns = new QHBoxLayout(content);
    auto *catalogues = new QVBoxLayout;
    // The goods box holds more fields and a scroll bar under its wide list: the larger share
    // gives both lists about as many rows.
    catalogues->addWidget(parties->GroupBox7, 7);
    catalogues->addWidget(goods->GroupBox8, 8);
    columns->addLayout(catalogues, 2);
    columns->addWidget(operators->GroupBox9, 1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("TabSheet4Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(parties, &MasterParties::importRequested, this, &TTabMasterData::importDialog);
    connect(goods, &MasterGoods::importRequested, this, &TTabMasterData::importDialog);
}

void TTabMasterData::bindDataSources(TDemoDM *dm)
{
    parties->bindDataSources(dm);
    goods->bindDataSources(dm);
    operators->bindDataSources(dm);
}

void TTabMasterData::startUp()
{
    settings->cbkc->setChecked(GlobalSettings->str_kc == QLatin1String("Y"));
}

void TTabMasterData::shown()
{
    ClearGoodsTicks();
    goods->cbxz->setChecked(false);
    OpenWith(DemoDM->qwj, QStringLiteral("select * from x_pzwjb order by iid "));
    parties->reopenParties();
    goods->reopenGoods();
    OpenWith(DemoDM->qzg, QStringLiteral("select * from zgxxb  order by iid "));
    settings->LoadSettingsControls();
    ReplaceItems(operators->ComboBox3,
                 ReadColumn(DemoDM->qcx, QStringLiteral("select distinct bz from zgxxb order by bz collate PINYIN "), QStringLiteral("bz")));
}

void TTabMasterData::dataChanged(DataChanges what)
{
    if (!isCurrentPage())
        return;
    if (what & DataChange::Goods)
        RelistKeepingRow(DemoDM->qsp);
    if (what & DataChange::Parties)
        RelistKeepingRow(DemoDM->qkh2);
}

QList<DbGrid *> TTabMasterData::wheelGrids() const
{
    return {goods->dbgrid6, parties->DBGrid5};
}

// The import buttons of the party and goods panels.
void TTabMasterData::importDialog()
{
    // The dialog lists every batch or every party after its import, whatever the lists showed.
    const ListedByItsAction goodsListed(DemoDM->qsp);
    const ListedByItsAction partiesListed(DemoDM->qkh2);
    TFormdyzl dialog(window());
    ExecModal(&dialog);
}
