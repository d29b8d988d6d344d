#pragma once

#include "shell/documentheader.h"
#include "platform/text/numbertext.h"

#include <QString>
#include <QStringList>

class Query;

// The print buffers read by the voucher templates: tb_khb, one row per voucher, and tb_mxb,
// its lines; the templates link them by the voucher id zdjh.

// Empties both buffers ("delete from tb_khb ", "delete from tb_mxb ").
void ClearPrintBuffers();

// Voucher prints (entry tabs, reprints, blank forms) write every line column; the batch print
// writes the line amount's capitals empty and neither storage condition nor salesman.
enum class BufferStyle { Voucher, Batch };

// One tb_mxb row per row of an open lines query, in its row order, numbered ixh from 1: the
// line's texts, the unit price in priceFormat, the amount as "0.00" and, for vouchers, the
// amount in capitals. The query is left after its last row. Throws DbError.
void WriteBufferLines(Query &lines, const QString &priceFormat, BufferStyle style);

// The header of the vouchers of one document; all its vouchers carry the same values.
struct VoucherHeader {
    QString khmc, khdh, khdz, jsr, drq, djh, sgdh; // of the document's first line
    QString gsmc, gsdh, gsdz;                       // company, with the title on voucher prints
    QString ylk, ywy, bz;
    QString jedx, zje, zsl;                         // totals: capitals, "0.00", quantity text
};

// The company fields of the settings, gsmc followed by the voucher title (empty for none), and
// the document total in capitals and as "0.00".
void SetCompanyAndTotal(VoucherHeader &header, const QString &title, double total);

// The total amount and quantity of a stored document (sums over its lines, 0 without lines).
struct StoredTotals {
    double amount = 0;
    double quantity = 0;
};
StoredTotals StoredDocumentTotals(const QString &djh);
// Opens the stored lines of a document in entry order on the query. Throws DbError.
void OpenStoredLines(Query &lines, const QString &djh);

// Storage condition, salesman and remark of the stored header of djh, read with the query's
// statement (":djh" its parameter); a document without a stored header leaves them empty.
void TakeStoredHeader(Query &q, const QString &statement, const QString &djh, VoucherHeader &header);

// The header values that come from the first line (in iid order) of an open lines query.
void TakeFirstLine(Query &lines, VoucherHeader &header);

// One tb_khb row per voucher id. Throws DbError.
void WriteBufferHeaders(const QStringList &voucherIds, const VoucherHeader &header, BufferStyle style);

// The voucher ids of the document being entered / of a stored document, in the order of the
// vouchers (…_1, …_2, … _10), through the work query given. Throws DbError.
QStringList ScratchVoucherIds(Query &q);
QStringList StoredVoucherIds(Query &q, const QString &djh);

// The total in capitals: AmountToCapitals of its decimal text, "负" before the capitals of
// the absolute value when it is negative.
QString TotalInCapitals(double total);
// The voucher title after the company name: 销售单 / 销售退货单 / 入库单 / 入库退货单; a total
// of 0 counts as a sale or a purchase.
QString VoucherTitle(DocumentKind kind, double total);
