#pragma once

class TTabInboundEntry;
class TTabSalesEntry;

// "修改" of the line query pages: the document of the current line of DemoDM->qdjcx goes back
// into its entry page for changes. The entry page becomes current with a new document, takes
// the document's number, the clicked line's party and header fields, every stored line of the
// number as its scratch lines with their totals, and remark, storage condition, salesman and
// manual number from the stored header when there is one; the focus goes to the page's first
// field. Saving it later replaces the stored document. Nothing happens when the list is closed
// or empty or there is no entry page; database refusals are shown.
void LoadQueriedSalesDocument(TTabSalesEntry *page);
void LoadQueriedInboundDocument(TTabInboundEntry *page);
