#pragma once

#include <QtGlobal>

class TTabInboundEntry;
class TTabSalesEntry;

// "修改" of the line query pages: the document of the queried line (its row id lineId in
// x_djmxb) goes back into its entry page for changes. The entry page becomes current with a new document, takes
// the document's number, the clicked line's party and header fields, every stored line of the
// number as its scratch lines with their totals, and remark, storage condition, salesman and
// manual number from the stored header when there is one; the focus goes to the page's first
// field. Saving it later replaces the stored document. Nothing happens when the line is no
// longer stored or there is no entry page; database refusals are shown.
void LoadQueriedSalesDocument(TTabSalesEntry *page, qint64 lineId);
void LoadQueriedInboundDocument(TTabInboundEntry *page, qint64 lineId);
