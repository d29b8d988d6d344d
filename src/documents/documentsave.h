#pragma once

#include "shell/documentheader.h"

#include <QDate>
#include <QString>

class Query;


// Stores the scratch lines (x_djmxlsb) as one document: the header values go onto every line,
// batches missing from the catalogue or the stock get their rows, a stored version of the same
// number is taken out of the stock, its lines and header are replaced, the new version is
// applied to the stock and its header written. Returns the document number.
// Everything runs in one transaction: on DbError nothing of it stays written.
QString StoreScratchDocument(DocumentKind kind, const DocumentHeader &header);

// Only the quantity of the stock row with the line's goods key moves, by factor x the line's
// quantity; its value stays (the removal of imported records).
void ApplyStockQuantityDelta(const Query &line, double factor);

// The stock rule for one document line (the current row of `line`): the stock row with the
// line's goods key moves by factor x quantity, and its value by factor x quantity x the
// catalogue's purchase price of that batch (0 when the catalogue has none).
void ApplyStockDelta(const Query &line, double factor);

// Takes the stored version of a number back out of the stock, as the save and the delete of
// the entry tab of `tabKind` do: the sales tab by the kind the version was stored as (outbound
// lines back in, inbound lines out), the inbound tab always as inbound (lines out). Nothing
// happens when nothing is stored under the number. Throws DbError; the caller holds the
// transaction.
void TakeStoredVersionOut(DocumentKind tabKind, const QString &number);
