#pragma once

#include <QString>
#include <functional>

// The voucher split: the lines of a document are cut into vouchers of LinesPerVoucher() lines
// in entry order, and every line gets the id of its voucher in zdjh: the document number, "_"
// and the voucher's number from 1 (XS240315000001_2 is the second voucher). Nothing of an
// earlier split remains.
//
// Each function is a hidden split button's handler. It returns false, having written nothing,
// when it has no lines to split (silently) or when the lines per voucher cannot be read (with a
// message); the print that pressed the button ends with it. Its writes stand or fall together;
// a refused statement throws DbError.

// A split button pressed by itself (not by a print): a statement the database refuses is shown
// to the operator instead of thrown.
bool PressSplitButton(const std::function<bool()> &split);

// btnfh / btnfhr: every scratch line (x_djmxlsb) in the order of qsplsb, which is reopened on
// its first row afterwards so that the entry grid shows the ids.
bool SplitScratchVouchers();

// btnfh2 / btnfh2r: the stored lines (x_djmxb) of document djh, the document of the line a line
// query page shows; false for an empty number.
bool SplitShownDocument(const QString &djh);

// bitpl: for every header row of qdjhz in grid order, ticked or not, the stored lines of that
// document; its header's zdjh gets the id of its last voucher (stays empty without lines).
// qdjhz is left on its first row.
bool SplitListedDocuments();
