/*
 * Reprints one stored document. The price format, template and lines per voucher are checked
 * before any write. Then, in the transaction of StoredVouchers, the buffers are cleared, document
 * djh is split anew and its vouchers are buffered. After the commit, the result is always
 * previewed.
 */
#include "platform/database/dberror.h"
#include "printing/printbuffers.h"
#include "printing/printsettings.h"
#include "printing/printtemplates.h"
#include "printing/storedvouchers.h"
#include "printing/voucherprint.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "shell/querysteps.h"

void ReprintStoredDocument(Report &report, const QString &djh, DocumentKind kind)
{
    if (djh.isEmpty())
        return;
    const std::optional<QString> priceFormat = UnitPriceFormat();
    if (!priceFormat)
        return;
    const QString file = ReportTemplatePath(VoucherTemplateFile(GlobalSettings->stra2, kind));
    if (!PrintTemplateReady(report, file))
        return;
    const std::optional<int> perVoucher = LinesPerVoucher();
    if (!perVoucher)
        return;
    try {
        // The split and the buffers stand or fall together, in the split's transaction.
        PrintBufferWriter buffers(*priceFormat, BufferStyle::Voucher);
        StoredVouchers vouchers(*perVoucher, &buffers);
        ClearPrintBuffers();
        // headerId is false, so the stored header's zdjh is not rewritten; titled adds the kind's
        // voucher title.
        vouchers.add(djh, {.buffered = true, .titled = kind});
        vouchers.commit();
        RunPrintSequence(report, file, VoucherOutput::Preview);
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}
