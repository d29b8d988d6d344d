#include "documents/entrypage.h"

#include "documents/entrysteps.h"
#include "platform/dbgrid.h"
#include "shell/datamod.h"

void EntryPage::bindDataSources(TDemoDM *dm)
{
    document.grid->setDataSource(dm->qsplsb_s);
}

void EntryPage::RefreshEntryTotals()
{
    ::RefreshEntryTotals(document.totals);
}
