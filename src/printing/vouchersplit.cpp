#include "printing/vouchersplit.h"

#include "platform/database/controlsoff.h"
#include "platform/widgets/waitcursor.h"
#include "platform/widgets/workprogress.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "printing/printsettings.h"
#include "shell/datamod.h"
#include "shell/querysteps.h"
#include "store/voucherstore.h"

namespace {

bool hasRows(const Query *q)
{
    return q->isActive() && q->recordCount() > 0;
}

} // namespace

bool PressSplitButton(bool (*split)())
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
    ClearScratchVoucherIds();
    lines.close();
    lines.open();
    NumberVoucherLines(lines, VoucherLines::Scratch, *perVoucher);
    tx.commit();
    lines.close();
    lines.open();
    return true;
}

bool SplitQueriedDocument()
{
    Query &row = *DemoDM->qdjcx;
    if (!hasRows(&row))
        return false;
    const std::optional<int> perVoucher = LinesPerVoucher();
    if (!perVoucher)
        return false;
    DbTransaction tx(DemoDM->democnn);
    SplitStoredDocument(row.text(QStringLiteral("djh")), *perVoucher, false);
    tx.commit();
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
    DbTransaction tx(DemoDM->democnn);
    {
        WorkProgress progress(QStringLiteral("正在拆分单据，请稍候……"));
        const ControlsOff off(headers);
        for (headers.first(); !headers.eof(); headers.next()) {
            SplitStoredDocument(headers.text(QStringLiteral("djh")), *perVoucher, true);
            progress.show(headers.currentRow() + 1, headers.recordCount());
        }
        headers.first();
    }
    tx.commit();
    return true;
}
