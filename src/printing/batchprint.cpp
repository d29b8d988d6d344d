#include "platform/database/controlsoff.h"
#include "platform/widgets/waitcursor.h"
#include "platform/widgets/workprogress.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "printing/printbuffers.h"
#include "printing/printsettings.h"
#include "printing/printtemplates.h"
#include "printing/vouchersplit.h"
#include "printing/voucherprint.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "shell/querysteps.h"

namespace {

// The vouchers of one stored document into the buffers, its lines numbered from 1.
void addDocument(const QString &djh, const QString &priceFormat)
{
    const StoredTotals totals = StoredDocumentTotals(djh);
    Query &lines = *DemoDM->qkel;
    OpenStoredLines(lines, djh);
    WriteBufferLines(lines, priceFormat, BufferStyle::Batch);

    VoucherHeader h;
    TakeFirstLine(lines, h);
    // A batch mixes kinds under one template: the company name goes without a title.
    SetCompanyAndTotal(h, QString(), totals.amount);
    h.zsl = GeneralNumberText(totals.quantity);
    TakeStoredHeader(*DemoDM->qcx, QStringLiteral("select * from x_djhzb where djh= :djh  order by iid "), djh, h);
    WriteBufferHeaders(StoredVoucherIds(*DemoDM->qzbd, djh), h, BufferStyle::Batch);
    lines.close();
}

} // namespace

void BatchPrintListed(Report &report, bool tickedOnly)
{
    Query &headers = *DemoDM->qdjhz;
    if (!headers.isActive() || headers.recordCount() == 0)
        return;
    const WaitCursor wait;
    // The walk below writes while it reads: every listed header is held first.
    headers.fetchAllRows();
    // A tick set in the grid is stored as it is set, so the ticked print reads it from the rows.
    const std::optional<QString> priceFormat = UnitPriceFormat();
    if (!priceFormat)
        return;
    // The walk ends on the last listed header: its kind picks the one template of the batch,
    // which is checked before anything is written. A header of no known kind prints as a sale.
    headers.last();
    const DocumentKind kind = headers.text(QStringLiteral("djlx")) == DocumentKindText(DocumentKind::Inbound)
                                  ? DocumentKind::Inbound
                                  : DocumentKind::Sales;
    const QString file = ReportTemplatePath(VoucherTemplateFile(GlobalSettings->stra2, kind));
    if (!PrintTemplateReady(report, file))
        return;
    try {
        DbTransaction tx(DemoDM->democnn);
        if (!SplitListedDocuments())
            return;
        ClearPrintBuffers();
        {
            WorkProgress progress(QStringLiteral("正在准备打印的单据，请稍候……"));
            const ControlsOff off(headers);
            for (headers.first(); !headers.eof(); headers.next()) {
                progress.show(headers.currentRow(), headers.recordCount());
                if (tickedOnly && !headers.asBool(QStringLiteral("sfxz")))
                    continue;
                addDocument(headers.text(QStringLiteral("djh")), *priceFormat);
            }
            progress.show(headers.recordCount(), headers.recordCount());
        }
        tx.commit();
        RunPrintSequence(report, file, VoucherOutput::Preview);
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}
