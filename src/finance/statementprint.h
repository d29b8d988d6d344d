#pragma once

#include <QDate>
#include <QString>

class Query;

// The print buffers of a period statement, read by the statement templates through the report
// data sets qkhdzdb_s (tb_khb) and qdddzdb_s (tb_mxb, linked by zdjh, ordered by ixh). A statement
// prints as one voucher: every row carries the same voucher id, the document number of its
// first document line followed by "_1" ("_1" when it has none).
//
// tb_mxb, one row per statement row, numbered ixh from 1: strdrq, khbh, khmc, spmc, xhgg, dw,
// bzsm, zdjh as the row has them; ddbh its djh; ddsl, dj its sl, dj in general number text,
// ddje its je in cents ("" for none); drq today.
// tb_khb, one row per voucher id: ddbh, khbh, khmc; lxr and lxdh of the party's summary; drq
// today; czy the operator's name; bzsm "账期：<from> 到 <to>"; gsmc, gsdh, gsdz of the settings;
// ddsl and ddje 0; khdz, pyzjh, ywy, htbh, ddzt, jedx empty.

// The voucher id of the statement being built (x_cwmxb.zdjh of every row); the number comes
// from the first row in screen order (pxdrq, iid) that has one. Throws DbError.
void MarkStatementVoucher();

// Empties the buffers and writes the statement of x_cwmxb in insertion order. ddje prints in
// cents ("100.00"); yfkje, qkje and ye print rounded to cents; ye only where there is a credit,
// except the "总计" row, which prints 0 without one. The header's party, period, contact and
// phone are those of the statement's summary x_cwhzb: a print shows the statement that was
// built, never what was typed since. Throws DbError.
void FillStatementBuffers();

// The voucher id of the saved statement lines whose period lies within from..to (the history's
// date filter). Throws DbError.
void MarkSavedStatementVoucher(const QDate &from, const QDate &to);

// Empties the buffers and writes a saved statement: the lines of `lines` (the history's lines
// query, walked from its first row) under the party of the current row of `summary`; the money
// columns unrounded, no ye. One header per voucher id among the saved lines within from..to.
// Throws DbError.
void FillSavedStatementBuffers(const Query &summary, Query &lines, const QDate &from, const QDate &to);
