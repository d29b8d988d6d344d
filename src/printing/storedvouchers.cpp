/*
 * Reads a stored document's lines and header with two queries prepared once and kept across add()
 * calls. Each add() re-splits the lines through StoredVoucherSplit and, when asked, writes the
 * vouchers into the print buffers using the same voucher size. commit() keeps the split's work.
 */
#include "printing/storedvouchers.h"

#include "shell/datamod.h"

StoredVouchers::StoredVouchers(int perVoucher, PrintBufferWriter *buffers)
    : m_perVoucher(perVoucher), m_buffers(buffers), m_split(perVoucher),
      m_lines(&DemoDM->democnn, QStringLiteral("voucherlines")), m_header(&DemoDM->democnn, QStringLiteral("voucherheader"))
{
    // Only the columns the vouchers print: a batch reads tens of thousands of lines.
    m_lines.setSql(QStringLiteral("select iid,djh,khmc,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,sl,sccj,jx,ph,zl,yxrq,zdjh,"
                                  "scrq,dj,je,ylk,ywy,sgdh from x_djmxb where djh= :djh  order by iid "));
    m_header.setSql(QStringLiteral("select ylk,ywy,bz,zdjh from x_djhzb where djh= :djh  order by iid "));
    // Kept statements let a batch reopen the same queries for each document with only djh rebound.
    m_lines.setKeepsStatement(true);
    m_header.setKeepsStatement(true);
}

void StoredVouchers::add(const QString &djh, const Print &print)
{
    m_lines.setText(QStringLiteral("djh"), djh);
    m_lines.open();
    m_header.setText(QStringLiteral("djh"), djh);
    m_header.open();
    // A document may have no header row; then its stored values are not read.
    const bool hasHeader = m_header.recordCount() > 0;

    // The lines in entry order with the ids they hold; the totals summed in the same order.
    QList<VoucherLine> lines;
    lines.reserve(m_lines.recordCount());
    double amount = 0, quantity = 0;
    const int iid = m_lines.column(QStringLiteral("iid")), zdjh = m_lines.column(QStringLiteral("zdjh"));
    const int je = m_lines.column(QStringLiteral("je")), sl = m_lines.column(QStringLiteral("sl"));
    for (m_lines.first(); !m_lines.eof(); m_lines.next()) {
        // Each line keeps its iid, its document and the voucher id it holds now, which the split
        // compares against.
        lines << VoucherLine{qint64(m_lines.valueAt(iid).toLongLong()), djh, m_lines.textAt(zdjh)};
        // Amount and quantity are summed in entry order for the title and totals.
        amount += m_lines.floatAt(je);
        quantity += m_lines.floatAt(sl);
    }
    std::optional<QString> headerHolds;
    // Left empty unless headerId is asked for. With no header row, an empty string stands for the
    // header's current id.
    if (print.headerId)
        headerHolds = hasHeader ? m_header.text(QStringLiteral("zdjh")) : QString();
    const QStringList ids = m_split.split(djh, lines, headerHolds);

    // Buffering needs a writer and at least one line; otherwise only the split runs.
    if (print.buffered && m_buffers && !lines.isEmpty()) {
        QStringList lineIds;
        lineIds.reserve(lines.size());
        // The i-th line's id comes from VoucherIdOf with the same per-voucher count the split
        // used.
        for (int i = 0; i < lines.size(); ++i)
            lineIds << VoucherIdOf(djh, i, m_perVoucher);
        m_buffers->writeLines(m_lines, lineIds);
        VoucherHeader h;
        // writeLines left m_lines after its last row; TakeFirstLine rewinds it.
        TakeFirstLine(m_lines, h);
        SetCompanyAndTotal(h, print.titled ? VoucherTitle(*print.titled, amount) : QString(), amount);
        // zsl is the summed quantity, not a panel text as on the entry tab.
        h.zsl = GeneralNumberText(quantity);
        // The stored header gives what the lines do not hold.
        if (hasHeader) {
            h.ylk = m_header.text(QStringLiteral("ylk"));
            h.ywy = m_header.text(QStringLiteral("ywy"));
            h.bz = m_header.text(QStringLiteral("bz"));
        }
        m_buffers->writeHeaders(ids, h);
    }
    // Both are closed so that the next add() can rebind djh and reopen them.
    m_lines.close();
    m_header.close();
}
