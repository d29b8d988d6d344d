#pragma once

#include "masterdata/mastergoods.h"
#include "masterdata/masteroperators.h"
#include "masterdata/masterparties.h"
#include "masterdata/mastersettings.h"
#include "shell/page.h"

class TDemoDM;

// The master-data page "基础数据管理": customers and suppliers (GroupBox7, DBGrid5 over qkh2),
// goods (GroupBox8, dbgrid6 over qsp), operators (GroupBox9, DBGrid7 over qzg) and, in the
// operators' box, the company and printing settings. Each area is its own class.
class TTabMasterData : public Page {
    Q_OBJECT
public:
    explicit TTabMasterData(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm) override;
    // A run starts with the stock check as the settings hold it; showing the page lists the
    // parties of the checked kind, the goods with no tick, the operators and the settings.
    void startUp() override;
    void shown() override;
    // In sight, the goods and the parties are listed again on their rows when they changed.
    void dataChanged(DataChanges what) override;
    QList<DbGrid *> wheelGrids() const override;

    MasterParties *parties;
    MasterGoods *goods;
    MasterOperators *operators;
    MasterSettings *settings;

private:
    void importDialog(); // the import dialog of both import buttons, then every batch listed again
};
