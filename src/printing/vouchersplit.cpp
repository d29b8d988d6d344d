/*
 * Splits documents into vouchers. Scratch lines are renumbered from the grid; a shown document or
 * every listed header goes through StoredVouchers without buffers. Each function checks for rows
 * and reads LinesPerVoucher before writing, returning false when a check fails. PressSplitButton
 * runs any of them and turns a DbError into a message and false.
 */
#include "printing/vouchersplit.h"

#include "platform/database/controlsoff.h"
#include "platform/widgets/waitcursor.h"
#include "platform/widgets/workprogress.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "printing/printsettings.h"
#include "printing/storedvouchers.h"
#include "shell/datamod.h"
#include "shell/querysteps.h"
#include "store/voucherstore.h"

namespace {

bool hasRows(const Query *q)
{
    return q->isActive() && q->recordCount() > 0;
}

} // namespace

bool PressSplitButton(const std::function<bool()> &split)
{
    try {
        return split();
    } catch (const DbError &e) {
        ShowDbError(e);
        return false;
    }
}

bool SplitScratchVouchers()
{
    Query &lines = *DemoDM->qsplsb;
    if (!hasRows(&lines))
        return false;
    const std::optional<int> perVoucher = LinesPerVoucher();
    if (!perVoucher)
        return false;
    DbTransaction tx(DemoDM->democnn);
    // All scratch ids are cleared first, so no line keeps a stale voucher id.
    ClearScratchVoucherIds();
    // Every id was cleared: each line is numbered, in the grid's entry order.
    QList<VoucherLine> walk;
    const int iid = lines.column(QStringLiteral("iid")), djh = lines.column(QStringLiteral("djh"));
    // Rows are read by index through cell(), without moving the query's cursor.
    for (int row = 0; row < lines.recordCount(); ++row)
        walk << VoucherLine{lines.cell(row, iid).toLongLong(), Query::displayText(lines.cell(row, djh)), QString()};
    NumberVoucherLines(walk, VoucherLines::Scratch, *perVoucher);
    tx.commit();
    // Reopened after the commit so the grid shows the new ids.
    lines.close();
    lines.open();
    return true;
}

bool SplitShownDocument(const QString &djh)
{
    if (djh.isEmpty())
        return false;
    const std::optional<int> perVoucher = LinesPerVoucher();
    if (!perVoucher)
        return false;
    // No writer and a default Print: only the split is written, and the header's zdjh is left
    // alone.
    StoredVouchers vouchers(*perVoucher, nullptr);
    vouchers.add(djh, {});
    vouchers.commit();
    return true;
}

bool SplitListedDocuments()
{
    Query &headers = *DemoDM->qdjhz;
    if (!hasRows(&headers))
        return false;
    const std::optional<int> perVoucher = LinesPerVoucher();
    if (!perVoucher)
        return false;
    const WaitCursor wait;
    // The walk below writes while it reads: every listed header is held first.
    headers.fetchAllRows();
    {
        WorkProgress progress(QStringLiteral("正在拆分单据，请稍候……"));
        // ControlsOff wraps the walk over headers.
        const ControlsOff off(headers);
        StoredVouchers vouchers(*perVoucher, nullptr);
        for (headers.first(); !headers.eof(); headers.next()) {
            // headerId gives each listed header's zdjh the id of its document's last voucher.
            vouchers.add(headers.text(QStringLiteral("djh")), {.headerId = true});
            progress.show(headers.currentRow() + 1, headers.recordCount());
        }
        // Back to the first listed header after the walk.
        headers.first();
        // All documents are committed together, and only after every one was split.
        vouchers.commit();
    }
    return true;
}
