#pragma once

#include "shell/documentheader.h"

#include <QString>
#include <functional>

// Stored documents: their headers (x_djhzb) and lines (x_djmxb), and what they do to the stock.
//
// What the document store keeps:
// - A document's header and its lines stand or fall together: the save, the delete and the
//   removal of imported documents each write them in one transaction, so a failure leaves
//   neither a header without its lines nor lines without their header.
// - A stored document is in the stock (store/stockledger.h): an inbound document's lines are
//   added to their batches, a sales document's lines taken out. Saving a number again first
//   gives back what its stored version did, then applies the new version; deleting it gives it
//   back. Only the stock rows of the lines' own batches move (the seven-field key).
// - Every batch a saved document names has a catalogue row and a stock row, so no saved line
//   loses its stock movement.
// - Every stored line carries its document's kind, party (name, pinyin initials of that name,
//   phone, address), date, handler and salesman, as the header does.
// - Clearing a date range (store/clearing.h) deletes documents without moving the stock: the
//   stock keeps what they did.
//
// Every function throws DbError.

// Stores the scratch lines (x_djmxlsb, the entry page's table, read in their order) as one
// document: the header values go onto every line, batches missing from the catalogue or the
// stock get their rows, a stored version of the same number is taken out of the stock, its
// lines and header are replaced, the new version is applied to the stock and its header
// written. Returns the document number.
// - The lines take fresh ids in x_djmxb, in the order they were entered (vouchers split and
//   print by it): ids written there by other writers never stand in the way.
// - Paid and owed: a stored version's paid amount (yfkje: what was paid at the sale and the
//   receipts recorded since) stays with the document; owed (wfkje) is the new total less it.
//   A document stored for the first time carries header.paid (sales only).
// Everything runs in one transaction: on DbError nothing of it stays written. The entry page
// reopens its own grid of the scratch lines afterwards.
QString StoreScratchDocument(DocumentKind kind, const DocumentHeader &header);

// Deletes the document the entry tab of `tabKind` shows under `number`, in one transaction:
// its stored version is taken out of the stock as that tab's save takes it out (the sales tab
// by the kind the version was stored as, the inbound tab always as inbound), its stored lines
// and header are deleted and the scratch lines emptied. Receipts recorded against the number
// stay. On DbError nothing of it stays written.
void DeleteEntryDocument(DocumentKind tabKind, const QString &number);

// Removes every stored line and header of the kind whose import date (drrq) is today, and
// takes the removed lines back out of the stock: an inbound line lowers the quantity of its
// batch, a sales line raises it; stock values stay. progress(done, total) follows the lines.
// All of it happens in one transaction: on DbError nothing is removed and no stock moved.
void RemoveTodaysImports(DocumentKind kind, const std::function<void(int done, int total)> &progress = {});
