/*
 * Writes voucher ids onto document lines and headers. VoucherIdOf turns a line's position into its
 * id. NumberVoucherLines uses one prepared update to give ids to the lines that lack one.
 * StoredVoucherSplit holds a StoreWrite announcing PrintData from its making to commit(). It
 * prepares its line and header updates on the first document that needs each one and reuses them
 * for every later split. ClearScratchVoucherIds and NumberVoucherLines open only the write scope
 * and leave the transaction to their caller.
 */
#include "store/voucherstore.h"

#include "platform/database/dbstatement.h"
#include "store/storewrite.h"

namespace {

QString lineUpdate(VoucherLines table)
{
    return table == VoucherLines::Scratch ? QStringLiteral("update x_djmxlsb set zdjh= :zdjh where iid= :iid ")
                                          : QStringLiteral("update x_djmxb set zdjh= :zdjh where iid= :iid ");
}

void writeLineId(DbStatement &up, int zdjh, int iid, const QString &id, qint64 line)
{
    // zdjh and iid are parameter positions that NumberVoucherLines looked up once by name and then
    // binds for every line.
    up.setText(zdjh, id);
    up.setInt(iid, line);
    up.execute();
}

} // namespace

QString VoucherIdOf(const QString &djh, int index, int perVoucher)
{
    // A perVoucher of zero or below is taken as 1. For index 4 with 3 a voucher, 4/3+1 gives "_2".
    return djh + QLatin1Char('_') + QString::number(index / qMax(1, perVoucher) + 1);
}

void ClearScratchVoucherIds()
{
    const StoreScope scope;
    // Comparing the id with the empty text touches only the lines whose id differs from it.
    const auto up = PreparedWrite(QStringLiteral("update x_djmxlsb set zdjh= :zdjh where zdjh<> :zdjh "));
    up->setText(QStringLiteral("zdjh"), QString());
    up->execute();
}

QString NumberVoucherLines(const QList<VoucherLine> &lines, VoucherLines table, int perVoucher)
{
    const StoreScope scope;
    const auto up = PreparedWrite(lineUpdate(table));
    const int zdjh = up->position(QStringLiteral("zdjh")), iid = up->position(QStringLiteral("iid"));
    // Only the lines without an id are counted into vouchers.
    QString last;
    // n advances only for lines given an id: with 2 a voucher, the lines [held, new, new, new]
    // give the new ones _1, _1 and _2.
    int n = 0;
    for (const VoucherLine &line : lines) {
        if (!line.zdjh.isEmpty())
            continue;
        last = VoucherIdOf(line.djh, n++, perVoucher);
        writeLineId(*up, zdjh, iid, last, line.iid);
    }
    return last;
}

StoredVoucherSplit::StoredVoucherSplit(int perVoucher)
    : m_write(std::make_unique<StoreWrite>(DataChange::PrintData)), m_perVoucher(qMax(1, perVoucher))
{
}

StoredVoucherSplit::~StoredVoucherSplit() = default;

void StoredVoucherSplit::commit()
{
    m_write->commit();
}

QStringList StoredVoucherSplit::split(const QString &djh, const QList<VoucherLine> &lines,
                                      const std::optional<QString> &headerHolds)
{
    // Run inside the scope too: a statement the engine prepares again is judged again.
    const StoreScope scope;
    QStringList ids;
    // A voucher is cut every m_perVoucher lines: 5 lines at 2 a voucher give the ranges 0–1, 2–3
    // and 4–4, with ids _1, _2 and _3.
    for (qsizetype first = 0; first < lines.size(); first += m_perVoucher) {
        const qsizetype last = qMin(lines.size(), first + m_perVoucher) - 1;
        const QString id = VoucherIdOf(djh, int(first), m_perVoucher);
        ids << id;
        // A batch printed again finds every id in place and writes nothing. The lines of a
        // voucher follow one another in iid order: one statement writes those that change.
        bool changes = false;
        // The scan stops at the first line whose id differs, since one line is enough to write the
        // whole range.
        for (qsizetype i = first; i <= last && !changes; ++i)
            changes = lines[i].zdjh != id;
        if (!changes)
            continue;
        if (!m_line)
            m_line = PreparedWrite(QStringLiteral("update x_djmxb set zdjh= :zdjh where djh= :djh and iid>= :first "
                                                  "and iid<= :last and zdjh<> :zdjh collate binary "));
        // The update covers the iid range from the voucher's first to its last line, so the lines
        // must come in iid order. The binary comparison skips lines whose id already matches
        // exactly.
        m_line->setText(QStringLiteral("zdjh"), id);
        m_line->setText(QStringLiteral("djh"), djh);
        m_line->setValue(QStringLiteral("first"), lines[first].iid);
        m_line->setValue(QStringLiteral("last"), lines[last].iid);
        m_line->execute();
    }
    // A document without lines gives no ids, so its header is set to "".
    const QString last = ids.isEmpty() ? QString() : ids.last();
    // The header is written only when the caller says what it holds and that id differs from the
    // last voucher's.
    if (headerHolds && *headerHolds != last) {
        if (!m_header)
            m_header = PreparedWrite(QStringLiteral("update x_djhzb set zdjh= :zdjh where djh= :djh "));
        m_header->setText(QStringLiteral("zdjh"), last);
        m_header->setText(QStringLiteral("djh"), djh);
        m_header->execute();
    }
    return ids;
}
