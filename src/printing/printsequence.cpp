#include "platform/report/report.h"
#include "printing/printsettings.h"
#include "printing/printtemplates.h"
#include "printing/voucherprint.h"
#include "shell/datamod.h"

bool PrintTemplateReady(Report &report, const QString &fileName)
{
    return report.loadForUse(fileName);
}

void RunPrintSequence(Report &report, const QString &fileName, VoucherOutput output)
{
    DemoDM->qkh->close();
    DemoDM->qdd->close();
    // Read again: the file may have changed since the print checked it.
    if (!report.loadForUse(fileName))
        return;
    report.setFormat(QStringLiteral("price"), UnitPricePattern());
    report.prepare();
    if (output == VoucherOutput::Preview)
        report.preview();
    else
        report.print();
    // The pages are gone with the preview; the buffer rows they were laid out from go too.
    DemoDM->qkh->close();
    DemoDM->qdd->close();
}

void DesignReportTemplate(Report &report, const QString &fileName)
{
    if (report.loadForUse(fileName))
        report.design();
}
