#pragma once

#include <QString>

class Query;

// The voucher ids (zdjh) of document lines and headers: which printed voucher a line goes on.
// The lines of a document are cut into vouchers of perVoucher lines in walk order, and every
// line gets the id of its voucher: the document number, "_" and the voucher's number from 1
// (XS240315000001_2 is the second voucher). Ids are print data, never stock or money. Every
// function throws DbError, uses DemoDM->qup and leaves the transaction to the caller.

enum class VoucherLines { Scratch, Stored }; // x_djmxlsb / x_djmxb

// Every scratch line loses its voucher id.
void ClearScratchVoucherIds();

// Gives every line of the walk (a query over the lines of `lines`) without an id the id of its
// voucher, perVoucher lines a voucher; with alsoHeader each id is written to the line's header
// too, so a header ends with the id of its last voucher.
void NumberVoucherLines(Query &walk, VoucherLines lines, int perVoucher, bool alsoHeader);

// Splits the stored lines of document `djh` anew: old ids are cleared first (the header's too
// with alsoHeader), so nothing of an earlier split remains. Walks the lines on DemoDM->qz.
void SplitStoredDocument(const QString &djh, int perVoucher, bool alsoHeader);
