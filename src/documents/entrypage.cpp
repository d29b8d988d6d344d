#include "documents/entrypage.h"

#include "documents/entryfill.h"
#include "documents/entrysteps.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/dbgrid.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QLineEdit>

void EntryPage::bindDataSources(TDemoDM *dm)
{
    document.grid->setDataSource(dm->qsplsb_s);
}

void EntryPage::RefreshEntryTotals()
{
    ::RefreshEntryTotals(document.totals);
}

void EntryPage::CopyCurrentLineIntoPage()
{
    CopyColumnsInto(*DemoDM->qsplsb,
                    {{"drq", header.date},       {"djh", header.number},     {"khmc", header.party}, {"khdh", header.phone},
                     {"khdz", header.address},   {"jsr", header.handler},    {"xhgg", line.spec},    {"spmc", line.name},
                     {"dw", line.unit},          {"dj", line.price},         {"sl", line.quantity},  {"je", line.amount},
                     {"ywy", header.salesman},   {"ylk", header.storage},    {"sccj", line.maker},   {"jx", line.form},
                     {"ph", line.batch},         {"yxrq", line.expiry},      {"scrq", line.made},    {"zl", line.approval}});
    CopyStoredHeader(header.number->text(), {header.remark, header.storage, header.salesman, header.manualNo});
}
