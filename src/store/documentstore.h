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

// Stores the scratch lines (x_djmxlsb) as one document: the header values go onto every line,
// batches missing from the catalogue or the stock get their rows, a stored version of the same
// number is taken out of the stock, its lines and header are replaced, the new version is
// applied to the stock and its header written. Returns the document number. DemoDM->qsplsb is
// left open on the scratch lines.
// Everything runs in one transaction: on DbError nothing of it stays written.
QString StoreScratchDocument(DocumentKind kind, const DocumentHeader &header);

// Takes the stored version of a number back out of the stock, as the save and the delete of
// the entry tab of `tabKind` do: the sales tab by the kind the version was stored as (outbound
// lines back in, inbound lines out), the inbound tab always as inbound (lines out). Nothing
// happens when nothing is stored under the number. The caller holds the transaction.
void TakeStoredVersionOut(DocumentKind tabKind, const QString &number);

// Takes the stored version of the number out of the stock (as TakeStoredVersionOut) and deletes
// its lines and header. The caller holds the transaction.
void DeleteStoredVersion(DocumentKind tabKind, const QString &number);

// Removes every stored line and header of the kind whose import date (drrq) is today, and
// takes the removed lines back out of the stock: an inbound line lowers the quantity of its
// batch, a sales line raises it; stock values stay. progress(done, total) follows the lines.
// All of it happens in one transaction: on DbError nothing is removed and no stock moved.
void RemoveTodaysImports(DocumentKind kind, const std::function<void(int done, int total)> &progress = {});
