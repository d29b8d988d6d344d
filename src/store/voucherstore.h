#pragma once

#include <QString>

class Query;

// The voucher ids (zdjh) of document lines and headers: which printed voucher a line goes on.
// The lines of a document are cut into vouchers of perVoucher lines in walk order, and every
// line gets the id of its voucher: the document number, "_" and the voucher's number from 1
// (XS240315000001_2 is the second voucher). Ids are print data, never stock or money. Every
// function throws DbError, uses DemoDM->qup (the line ids go through a statement prepared once a
// call) and leaves the transaction to the caller.

enum class VoucherLines { Scratch, Stored }; // x_djmxlsb / x_djmxb

// Every scratch line loses its voucher id.
void ClearScratchVoucherIds();

// Gives every line of the walk (a query over the lines of `lines`) without an id the id of its
// voucher, perVoucher lines a voucher. Returns the last id given ("" when none was).
QString NumberVoucherLines(Query &walk, VoucherLines lines, int perVoucher);

// Splits the stored lines of document `djh` anew: every line gets the id of its voucher now,
// so nothing of an earlier split remains; a line whose id stays the same is not written. With alsoHeader the document's header gets the id of its last voucher
// (empty without lines), written once. Walks the lines on DemoDM->qz.
void SplitStoredDocument(const QString &djh, int perVoucher, bool alsoHeader);
