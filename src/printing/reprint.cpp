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

void fillBuffers(const QString &djh, DocumentKind kind, const QString &priceFormat)
{
    ClearPrintBuffers();
    const StoredTotals totals = StoredDocumentTotals(djh);
    Query &lines = *DemoDM->qkel;
    OpenStoredLines(lines, djh);
    WriteBufferLines(lines, priceFormat, BufferStyle::Voucher);

    VoucherHeader h;
    TakeFirstLine(lines, h);
    SetCompanyAndTotal(h, VoucherTitle(kind, totals.amount), totals.amount);
    h.zsl = GeneralNumberText(totals.quantity);
    // The stored header of the first line's document gives what the lines do not hold.
    TakeStoredHeader(*DemoDM->qdc, QStringLiteral("select * from x_djhzb where djh= :djh "), h.djh, h);
    WriteBufferHeaders(StoredVoucherIds(*DemoDM->qz, djh), h, BufferStyle::Voucher);
    lines.close();
}

} // namespace

void ReprintQueriedDocument(Report &report, std::optional<DocumentKind> kind)
{
    Query &row = *DemoDM->qdjcx;
    if (!row.isActive() || row.recordCount() == 0)
        return;
    const QString djh = row.text(QStringLiteral("djh"));
    const DocumentKind printed = kind ? *kind
                                      : (row.text(QStringLiteral("djlx")) == DocumentKindText(DocumentKind::Inbound)
                                             ? DocumentKind::Inbound
                                             : DocumentKind::Sales);
    const std::optional<QString> priceFormat = UnitPriceFormat();
    if (!priceFormat)
        return;
    const QString file = ReportTemplatePath(VoucherTemplateFile(GlobalSettings->stra2, printed));
    if (!PrintTemplateReady(report, file))
        return;
    try {
        DbTransaction tx(DemoDM->democnn);
        if (!SplitQueriedDocument())
            return;
        fillBuffers(djh, printed, *priceFormat);
        tx.commit();
        RunPrintSequence(report, file, VoucherOutput::Preview);
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}
