#pragma once

#include "store/moneykind.h"

class QWidget;

// Money recorded against one stored document: receipts (income) against an outbound
// document, payments (expense) against an inbound one. The document is the current header of
// the document summary's query qdjhz; its records are listed on qhkmxcx.

// Opens the repayment dialog for the current header, when it is of the kind's document type
// ("请选择出库单" / "请选择入库单" otherwise). Afterwards the headers are read again and the
// header last clicked is current once more.
void RegisterDocumentMoney(MoneyKind kind, QWidget *owner);

// Deletes the current record of qhkmxcx once the operator agrees, giving its amount back to
// its document; then lists the headers and the document's records (by date) again.
void DeleteDocumentMoney(MoneyKind kind);

// Lists the kind's records of the current header on qhkmxcx, by number; closes the list when
// there is no header. Database errors are shown.
void ListDocumentMoney(MoneyKind kind);
