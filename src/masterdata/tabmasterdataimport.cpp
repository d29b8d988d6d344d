// The import buttons of the party and goods panels.
#include "masterdata/guarded.h"
#include "masterdata/tabmasterdata.h"
#include "shell/datamod.h"

void TTabMasterData::importDialog()
{
    RunReportingDbErrors([this] { reopenGoods(); });
}
