#include "platform/database/controlsoff.h"
#include "platform/widgets/waitcursor.h"
#include "platform/widgets/workprogress.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "printing/printbuffers.h"
#include "printing/printsettings.h"
#include "printing/printtemplates.h"
#include "printing/storedvouchers.h"
#include "printing/voucherprint.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "shell/querysteps.h"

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
    const DocumentKind kind = PrintedDocumentKind(headers.text(QStringLiteral("djlx")));
    const QString file = ReportTemplatePath(VoucherTemplateFile(GlobalSettings->stra2, kind));
    if (!PrintTemplateReady(report, file))
        return;
    const std::optional<int> perVoucher = LinesPerVoucher();
    if (!perVoucher)
        return;
    try {
        {
            // One pass: every listed document is split anew (ticked or not, its header taking
            // the id of its last voucher) and the printed ones go into the buffers, each
            // document read once.
            WorkProgress progress(QStringLiteral("正在准备打印的单据，请稍候……"));
            const ControlsOff off(headers);
            PrintBufferWriter buffers(*priceFormat, BufferStyle::Batch);
            // The split and the buffers stand or fall together, in the split's transaction.
            StoredVouchers vouchers(*perVoucher, &buffers);
            ClearPrintBuffers();
            for (headers.first(); !headers.eof(); headers.next()) {
                progress.show(headers.currentRow(), headers.recordCount());
                // A batch mixes kinds under one template: the company name goes without a title.
                const bool printed = !tickedOnly || headers.asBool(QStringLiteral("sfxz"));
                vouchers.add(headers.text(QStringLiteral("djh")), {.headerId = true, .buffered = printed});
            }
            progress.show(headers.recordCount(), headers.recordCount());
            vouchers.commit();
        }
        RunPrintSequence(report, file, VoucherOutput::Preview);
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}
