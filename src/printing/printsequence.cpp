#include "platform/messages.h"
#include "platform/report/report.h"
#include "printing/printtemplates.h"
#include "printing/voucherprint.h"
#include "shell/datamod.h"

#include <QFileInfo>

void RunPrintSequence(Report &report, const QString &fileName, VoucherOutput output)
{
    DemoDM->qkh->close();
    DemoDM->qdd->close();
    // A missing file leaves the report with the template it held, which then prints.
    if (!fileName.isEmpty())
        report.loadFromFile(fileName);
    report.prepare();
    if (output == VoucherOutput::Preview)
        report.preview();
    else
        report.print();
}

void DesignReportTemplate(Report &report, const QString &fileName, bool mustExist)
{
    if (mustExist && !QFileInfo::exists(ReportFileName(fileName))) {
        MessageBox(QStringLiteral("报表模板没有找到！"), QStringLiteral("提示"));
        return;
    }
    report.loadFromFile(fileName);
    report.design();
}
