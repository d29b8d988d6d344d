#pragma once

#include <QString>

class TTabInboundEntry;
class TTabSalesEntry;

// Loading stored documents into the entry tabs: the previous and next buttons, and the line
// queries' "修改".

// Which columns of the loaded document's first line go into the tab's edits.
enum class LoadedColumns {
    // "前一张单据" and the line queries: date, party, phone, address, handler, salesman and
    // storage condition; on the sales tab also manufacturer, dosage form, batch, expiry,
    // production date and approval number of the line-entry row.
    Full,
    // "后一张单据": date, party, phone, address and handler; on the sales tab also the
    // production date.
    Forward,
};

// Loads the document stored under `number` into the tab: the number goes into the tab's number
// edit, the stored lines become the scratch lines (whatever the scratch table held before is
// dropped, in one transaction), the grid shows them from the first line, the columns of the
// first line go into the edits (every listed edit empty when nothing is stored under the
// number), the status bar shows the totals, and the stored header, when there is one, gives the
// remark, storage condition, salesman and manual number. Reads the stored tables and writes only
// the scratch table. Throws DbError; callers run it through RunEntryHandler.
void LoadStoredDocument(TTabSalesEntry *tab, const QString &number, LoadedColumns columns);
void LoadStoredDocument(TTabInboundEntry *tab, const QString &number, LoadedColumns columns);

// "前一张单据" (step -1) and "后一张单据" (step +1): steps from the number the tab shows to the
// number one serial lower or higher under today's prefix and loads what is stored there.
// Throws DbError; callers run it through RunEntryHandler.
void BrowseStoredDocuments(TTabSalesEntry *tab, int step);
void BrowseStoredDocuments(TTabInboundEntry *tab, int step);
