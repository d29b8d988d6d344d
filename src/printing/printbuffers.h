#pragma once

#include "shell/documentheader.h"
#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class DbStatement;
class Query;

// The print buffers read by the voucher templates: tb_khb, one row per voucher, and tb_mxb,
// its lines; the templates link them by the voucher id zdjh.

// Empties both buffers ("delete from tb_khb ", "delete from tb_mxb ").
void ClearPrintBuffers();

// Voucher prints (entry tabs, reprints, blank forms) write every line column; the batch print
// writes the line amount's capitals empty and neither storage condition nor salesman.
enum class BufferStyle { Voucher, Batch };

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

// The header values that come from the first line (in iid order) of an open lines query.
void TakeFirstLine(Query &lines, VoucherHeader &header);

// Writes the print buffers with statements prepared once for all the vouchers of a print (a
// batch writes tens of thousands of lines). Throws DbError.
class PrintBufferWriter {
public:
    PrintBufferWriter(const QString &priceFormat, BufferStyle style);
    ~PrintBufferWriter();
    PrintBufferWriter(const PrintBufferWriter &) = delete;
    PrintBufferWriter &operator=(const PrintBufferWriter &) = delete;

    // One tb_mxb row per row of an open lines query, in its row order, numbered ixh from 1: the
    // line's texts, the unit price in the price format, the amount as "0.00" and, for
    // vouchers, the amount in capitals. lineIds gives each row's voucher id in row order (the
    // ids of a split the rows were read before); without it the rows' own zdjh is written.
    // The query is left after its last row.
    void writeLines(Query &lines, const QStringList &lineIds = {});
    // One tb_khb row per voucher id.
    void writeHeaders(const QStringList &voucherIds, const VoucherHeader &header);

private:
    NumberFormat m_price, m_amount; // unit prices in the price format, amounts as "0.00"
    BufferStyle m_style;
    std::unique_ptr<DbStatement> m_lines, m_headers;
    QList<int> m_textParams; // the lines insert's parameters of the copied line texts
};

// The voucher ids of the document being entered, in the order of the vouchers (…_1, …_2, …
// _10), through the work query given. Throws DbError.
QStringList ScratchVoucherIds(Query &q);

// The total in capitals: AmountToCapitals of its decimal text, "负" before the capitals of
// the absolute value when it is negative.
QString TotalInCapitals(double total);
// The voucher title after the company name: 销售单 / 销售退货单 / 入库单 / 入库退货单; a total
// of 0 counts as a sale or a purchase.
QString VoucherTitle(DocumentKind kind, double total);
