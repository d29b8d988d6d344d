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

QString text(const Query &q, const char *field)
{
    return q.text(QString::fromLatin1(field));
}

} // namespace

void ClearPrintBuffers()
{
    Query &del = *DemoDM->qdel;
    del.close();
    del.setSql(QStringLiteral("delete from tb_khb "));
    del.execute();
    del.setSql(QStringLiteral("delete from tb_mxb "));
    del.execute();
}

void WriteBufferLines(Query &lines, const QString &priceFormat, BufferStyle style)
{
    // Prepared once for all the lines: a batch writes tens of thousands.
    DbStatement in(&DemoDM->democnn,
                   style == BufferStyle::Voucher
                       ? QStringLiteral(
                             "insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,jedx,ylk,ywy,sccj,jx,ph,zl,yxrq,zdjh,ixh,scrq) "
                             " values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:spzjh,:xhgg,:dw,:dj,:sl,:je,:jedx,:ylk,:ywy,:sccj,:jx,:ph,:zl,:yxrq,:zdjh,:ixh,:scrq)")
                       : QStringLiteral(
                             "insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,jedx,zdjh,ixh "
                             ",jx,zl,ph,sccj,scrq,yxrq) values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:spzjh,:xhgg,:dw,:dj,:sl,:je,:jedx,:zdjh,:ixh"
                             ",:jx,:zl,:ph,:sccj,:scrq,:yxrq)"));
    int ixh = 0;
    for (lines.first(); !lines.eof(); lines.next()) {
        for (const char *column : kLineTexts)
            in.setValue(QString::fromLatin1(column), text(lines, column));
        in.setValue(QStringLiteral("khzjh"), QString());
        const double je = lines.asFloat(QStringLiteral("je"));
        in.setValue(QStringLiteral("dj"), FormatNumber(lines.asFloat(QStringLiteral("dj")), priceFormat));
        in.setValue(QStringLiteral("je"), FormatNumber(je, QStringLiteral("0.00")));
        if (style == BufferStyle::Voucher) {
            in.setValue(QStringLiteral("jedx"), AmountToCapitals(GeneralNumberText(je)));
            in.setValue(QStringLiteral("ylk"), text(lines, "ylk"));
            in.setValue(QStringLiteral("ywy"), text(lines, "ywy"));
        } else {
            in.setValue(QStringLiteral("jedx"), QString());
        }
        in.setValue(QStringLiteral("ixh"), ++ixh);
        in.execute();
    }
}

void SetCompanyAndTotal(VoucherHeader &header, const QString &title, double total)
{
    header.gsmc = GlobalSettings->str_gsmc + title;
    header.gsdh = GlobalSettings->str_gsdh;
    header.gsdz = GlobalSettings->str_gsdz;
    header.jedx = TotalInCapitals(total);
    header.zje = FormatNumber(total, QStringLiteral("0.00"));
}

StoredTotals StoredDocumentTotals(const QString &djh)
{
    Query &sum = *DemoDM->qsum;
    sum.close();
    sum.setSql(QStringLiteral("select sum(je) as expr1001,sum(sl) as expr1002 from x_djmxb  where djh= :djh "));
    sum.setText(QStringLiteral("djh"), djh);
    sum.open();
    const StoredTotals totals{sum.asFloat(QStringLiteral("expr1001")), sum.asFloat(QStringLiteral("expr1002"))};
    sum.close();
    return totals;
}

void OpenStoredLines(Query &lines, const QString &djh)
{
    lines.close();
    lines.setSql(QStringLiteral("select * from x_djmxb where djh= :djh  order by iid "));
    lines.setText(QStringLiteral("djh"), djh);
    lines.open();
}

void TakeStoredHeader(Query &q, const QString &statement, const QString &djh, VoucherHeader &header)
{
    q.close();
    q.setSql(statement);
    q.setText(QStringLiteral("djh"), djh);
    q.open();
    if (q.recordCount() > 0) {
        header.ylk = q.text(QStringLiteral("ylk"));
        header.ywy = q.text(QStringLiteral("ywy"));
        header.bz = q.text(QStringLiteral("bz"));
    }
    q.close();
}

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

void WriteBufferHeaders(const QStringList &voucherIds, const VoucherHeader &header, BufferStyle style)
{
    DbStatement in(&DemoDM->democnn,
                   style == BufferStyle::Voucher
                       ? QStringLiteral(
                             "insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,ylk,ywy,jedx,bz,zdjh,zje,zsl,sgdh) "
                             " values(:khmc,:khdh,:khdz,:gsmc,:jsr,:drq,:djh,:gsdh,:gsdz,:ylk,:ywy,:jedx,:bz,:zdjh,:zje,:zsl,:sgdh)")
                       : QStringLiteral(
                             "insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,jedx,zdjh,zje,zsl,ywy,sgdh,jld,ylk,bz) "
                             " values(:khmc,:khdh,:khdz,:gsmc,:jsr,:drq,:djh,:gsdh,:gsdz,:jedx,:zdjh,:zje,:zsl,:ywy,:sgdh,:jld,:ylk,:bz)"));
    if (style == BufferStyle::Batch)
        in.setValue(QStringLiteral("jld"), QString());
    const QList<std::pair<const char *, const QString *>> values = {
        {"khmc", &header.khmc}, {"khdh", &header.khdh}, {"khdz", &header.khdz}, {"gsmc", &header.gsmc},
        {"jsr", &header.jsr},   {"drq", &header.drq},   {"djh", &header.djh},   {"gsdh", &header.gsdh},
        {"gsdz", &header.gsdz}, {"ylk", &header.ylk},   {"ywy", &header.ywy},   {"jedx", &header.jedx},
        {"bz", &header.bz},     {"zje", &header.zje},   {"zsl", &header.zsl},   {"sgdh", &header.sgdh}};
    for (const auto &[column, value] : values)
        in.setValue(QString::fromLatin1(column), *value);
    for (const QString &id : voucherIds) {
        in.setValue(QStringLiteral("zdjh"), id);
        in.execute();
    }
}

namespace {

// The voucher's number after the last "_" of its id; an id without one counts as 0.
qint64 voucherNumber(const QString &id)
{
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
    std::stable_sort(ids.begin(), ids.end(), [](const QString &a, const QString &b) {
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
    q.setSql(QStringLiteral("select distinct zdjh from x_djmxlsb order by zdjh "));
    return idsOf(q);
}

QStringList StoredVoucherIds(Query &q, const QString &djh)
{
    q.close();
    q.setSql(QStringLiteral("select distinct zdjh from x_djmxb where djh= :djh order by zdjh "));
    q.setText(QStringLiteral("djh"), djh);
    return idsOf(q);
}

QString TotalInCapitals(double total)
{
    if (total < 0)
        return QStringLiteral("负") + AmountToCapitals(GeneralNumberText(std::fabs(total)));
    return AmountToCapitals(GeneralNumberText(total));
}

QString VoucherTitle(DocumentKind kind, double total)
{
    if (kind == DocumentKind::Inbound)
        return total < 0 ? QStringLiteral("入库退货单") : QStringLiteral("入库单");
    return total < 0 ? QStringLiteral("销售退货单") : QStringLiteral("销售单");
}
