/*
 * Fills the print buffers tb_khb and tb_mxb that the voucher templates read. PrintBufferWriter
 * prepares one insert for lines and one for headers in its constructor, choosing the column lists
 * by BufferStyle, and caches the positions of the copied text parameters. writeLines then binds
 * and executes row by row; writeHeaders binds the header once and executes it once per voucher id.
 * The free functions build the VoucherHeader and list the scratch voucher ids in voucher order.
 * Each print clears both buffers first, so rows from an earlier print do not mix in.
 */
#include "printing/printbuffers.h"

#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "platform/text/numberformat.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "platform/text/money.h"

#include <algorithm>
#include <cmath>

namespace {

// Line columns copied as the line holds them.
const char *const kLineTexts[] = {"djh", "khmc", "khdh", "khdz", "drq", "jsr", "spmc", "spzjh", "xhgg", "dw",
                                  "sl", "sccj", "jx", "ph", "zl", "yxrq", "zdjh", "scrq"};

// Text of the named column in the query's current row.
QString text(const Query &q, const char *field)
{
    return q.text(QString::fromLatin1(field));
}

} // namespace

// Both deletes have no where clause: every row of both buffers goes.
void ClearPrintBuffers()
{
    Query &del = *DemoDM->qdel;
    del.close();
    del.setSql(QStringLiteral("delete from tb_khb "));
    del.execute();
    del.setSql(QStringLiteral("delete from tb_mxb "));
    del.execute();
}

// Amounts always use "0.00"; only unit prices follow the settings.
PrintBufferWriter::PrintBufferWriter(const QString &priceFormat, BufferStyle style)
    : m_price(priceFormat), m_amount(QStringLiteral("0.00")), m_style(style)
{
    m_lines = std::make_unique<DbStatement>(
        &DemoDM->democnn,
        style == BufferStyle::Voucher
            ? QStringLiteral(
                  "insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,jedx,ylk,ywy,sccj,jx,ph,zl,yxrq,zdjh,ixh,scrq) "
                  " values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:spzjh,:xhgg,:dw,:dj,:sl,:je,:jedx,:ylk,:ywy,:sccj,:jx,:ph,:zl,:yxrq,:zdjh,:ixh,:scrq)")
            : QStringLiteral(
                  "insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,jedx,zdjh,ixh "
                  ",jx,zl,ph,sccj,scrq,yxrq) values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:spzjh,:xhgg,:dw,:dj,:sl,:je,:jedx,:zdjh,:ixh"
                  ",:jx,:zl,:ph,:sccj,:scrq,:yxrq)"));
    // Positions are stored in kLineTexts order, so m_textParams[i] pairs with columns[i] in
    // writeLines.
    for (const char *column : kLineTexts)
        m_textParams << m_lines->position(QString::fromLatin1(column));
    // khzjh is set once, empty, here; writeLines never binds it.
    m_lines->setValue(QStringLiteral("khzjh"), QString());
    // The batch insert's jedx is set empty once, because writeLines binds jedx only for vouchers.
    if (style == BufferStyle::Batch)
        m_lines->setValue(QStringLiteral("jedx"), QString());
    m_headers = std::make_unique<DbStatement>(
        &DemoDM->democnn,
        style == BufferStyle::Voucher
            ? QStringLiteral(
                  "insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,ylk,ywy,jedx,bz,zdjh,zje,zsl,sgdh) "
                  " values(:khmc,:khdh,:khdz,:gsmc,:jsr,:drq,:djh,:gsdh,:gsdz,:ylk,:ywy,:jedx,:bz,:zdjh,:zje,:zsl,:sgdh)")
            : QStringLiteral(
                  "insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,jedx,zdjh,zje,zsl,ywy,sgdh,jld,ylk,bz) "
                  " values(:khmc,:khdh,:khdz,:gsmc,:jsr,:drq,:djh,:gsdh,:gsdz,:jedx,:zdjh,:zje,:zsl,:ywy,:sgdh,:jld,:ylk,:bz)"));
    // jld exists only in the batch header insert and writeHeaders never binds it, so it is set
    // empty once here.
    if (style == BufferStyle::Batch)
        m_headers->setValue(QStringLiteral("jld"), QString());
}

PrintBufferWriter::~PrintBufferWriter() = default;

void PrintBufferWriter::writeLines(Query &lines, const QStringList &lineIds)
{
    DbStatement &in = *m_lines;
    QList<int> columns;
    // Source column indices are resolved once per call, in the same kLineTexts order as
    // m_textParams.
    for (const char *column : kLineTexts)
        columns << lines.column(QString::fromLatin1(column));
    const int zdjhParam = in.position(QStringLiteral("zdjh")), ixhParam = in.position(QStringLiteral("ixh"));
    const int djParam = in.position(QStringLiteral("dj")), jeParam = in.position(QStringLiteral("je"));
    const int jedxParam = in.position(QStringLiteral("jedx"));
    const int dj = lines.column(QStringLiteral("dj")), je = lines.column(QStringLiteral("je"));
    // -1 for a batch; these indices are only read in the voucher branch.
    const int ylk = m_style == BufferStyle::Voucher ? lines.column(QStringLiteral("ylk")) : -1;
    const int ywy = m_style == BufferStyle::Voucher ? lines.column(QStringLiteral("ywy")) : -1;
    int ixh = 0;
    for (lines.first(); !lines.eof(); lines.next()) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            in.setText(m_textParams[i], lines, columns[i]);
        // ixh counts the rows written so far, so lineIds[ixh] is this row's id. Past the end of
        // lineIds, or with none given, zdjh keeps the row's own value, copied above because zdjh
        // is in kLineTexts.
        if (ixh < lineIds.size())
            in.setText(zdjhParam, lineIds[ixh]);
        const double amount = lines.floatAt(je);
        in.setText(djParam, m_price.text(lines.floatAt(dj)));
        in.setText(jeParam, m_amount.text(amount));
        // Only voucher rows get the amount in capitals, plus ylk and ywy, whose parameter
        // positions are looked up on every row.
        if (m_style == BufferStyle::Voucher) {
            in.setText(jedxParam, AmountToCapitals(GeneralNumberText(amount)));
            in.setText(in.position(QStringLiteral("ylk")), lines, ylk);
            in.setText(in.position(QStringLiteral("ywy")), lines, ywy);
        }
        // Pre-increment numbers the first row 1, the second 2, and so on.
        in.setInt(ixhParam, ++ixh);
        in.execute();
    }
}

// An empty title leaves gsmc as the plain company name from the settings.
void SetCompanyAndTotal(VoucherHeader &header, const QString &title, double total)
{
    header.gsmc = GlobalSettings->str_gsmc + title;
    header.gsdh = GlobalSettings->str_gsdh;
    header.gsdz = GlobalSettings->str_gsdz;
    header.jedx = TotalInCapitals(total);
    header.zje = FormatNumber(total, QStringLiteral("0.00"));
}

// Rewinds to the first row. On an empty query the header's fields are left as they were.
void TakeFirstLine(Query &lines, VoucherHeader &header)
{
    lines.first();
    if (lines.eof())
        return;
    header.khmc = text(lines, "khmc");
    header.khdh = text(lines, "khdh");
    header.khdz = text(lines, "khdz");
    header.jsr = text(lines, "jsr");
    header.drq = text(lines, "drq");
    header.djh = text(lines, "djh");
    header.sgdh = text(lines, "sgdh");
}

// The header values are bound once; only zdjh changes between executes. An empty id list writes no
// row.
void PrintBufferWriter::writeHeaders(const QStringList &voucherIds, const VoucherHeader &header)
{
    DbStatement &in = *m_headers;
    const QList<std::pair<const char *, const QString *>> values = {
        {"khmc", &header.khmc}, {"khdh", &header.khdh}, {"khdz", &header.khdz}, {"gsmc", &header.gsmc},
        {"jsr", &header.jsr},   {"drq", &header.drq},   {"djh", &header.djh},   {"gsdh", &header.gsdh},
        {"gsdz", &header.gsdz}, {"ylk", &header.ylk},   {"ywy", &header.ywy},   {"jedx", &header.jedx},
        {"bz", &header.bz},     {"zje", &header.zje},   {"zsl", &header.zsl},   {"sgdh", &header.sgdh}};
    for (const auto &[column, value] : values)
        in.setValue(QString::fromLatin1(column), *value);
    const int zdjh = in.position(QStringLiteral("zdjh"));
    for (const QString &id : voucherIds) {
        in.setText(zdjh, id);
        in.execute();
    }
}

namespace {

// The voucher's number after the last "_" of its id; an id without one counts as 0.
qint64 voucherNumber(const QString &id)
{
    // Example: "D7_12" gives 12, and "D7" (no "_") gives 0. A tail that toLongLong cannot read
    // also gives 0.
    const qsizetype bar = id.lastIndexOf(QLatin1Char('_'));
    return bar < 0 ? 0 : id.mid(bar + 1).toLongLong();
}

// Ids in the order of their vouchers: _1, _2, … _10 (text order would print _10 after _1).
QStringList idsOf(Query &q)
{
    q.open();
    QStringList ids;
    for (q.first(); !q.eof(); q.next())
        ids << q.text(QStringLiteral("zdjh"));
    q.close();
    // stable_sort keeps ids that compare equal in the order the query returned them.
    std::stable_sort(ids.begin(), ids.end(), [](const QString &a, const QString &b) {
        // The document part is the text before the last "_". Without "_", lastIndexOf is -1, qMax
        // makes it 0, and the part is empty. Example: "D7_2" against "D7_10" gives equal parts,
        // then 2 < 10, so _2 comes first.
        const QString docA = a.left(qMax<qsizetype>(0, a.lastIndexOf(QLatin1Char('_'))));
        const QString docB = b.left(qMax<qsizetype>(0, b.lastIndexOf(QLatin1Char('_'))));
        if (docA != docB)
            return docA < docB;
        return voucherNumber(a) < voucherNumber(b);
    });
    return ids;
}

} // namespace

QStringList ScratchVoucherIds(Query &q)
{
    q.close();
    // The SQL order is text order; idsOf re-sorts the ids into voucher order.
    q.setSql(QStringLiteral("select distinct zdjh from x_djmxlsb order by zdjh "));
    return idsOf(q);
}

QString TotalInCapitals(double total)
{
    // Example: -35 gives "负" followed by the capitals of 35. Zero and positive totals get no
    // prefix.
    if (total < 0)
        return QStringLiteral("负") + AmountToCapitals(GeneralNumberText(std::fabs(total)));
    return AmountToCapitals(GeneralNumberText(total));
}

QString VoucherTitle(DocumentKind kind, double total)
{
    // Any kind other than Inbound gets the sales titles; a total of 0 is not a return.
    if (kind == DocumentKind::Inbound)
        return total < 0 ? QStringLiteral("入库退货单") : QStringLiteral("入库单");
    return total < 0 ? QStringLiteral("销售退货单") : QStringLiteral("销售单");
}
