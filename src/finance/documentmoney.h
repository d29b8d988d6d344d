#pragma once

#include "store/moneykind.h"

class QWidget;

// Money recorded against one stored document: receipts (income) against an outbound
// document, payments (expense) against an inbound one. The document is the current header of
// the document summary's query qdjhz; its records are listed on qhkmxcx.

// Opens the repayment dialog for the current header, when it is of the kind's document type
// ("请选择出库单" / "请选择入库单" otherwise). The summary in sight lists the headers and the
// records again, on the same header, as it hears of each record saved.
void RegisterDocumentMoney(MoneyKind kind, QWidget *owner);

// Deletes the current record of qhkmxcx once the operator agrees, giving its amount back to
// its document; the summary in sight lists the headers again as it hears so, and the
// document's records (by date) are listed again.
void DeleteDocumentMoney(MoneyKind kind);

// Lists the kind's records of the current header on qhkmxcx, by number; closes the list when
// there is no header. Database errors are shown.
void ListDocumentMoney(MoneyKind kind);
