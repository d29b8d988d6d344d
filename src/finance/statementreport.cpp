/*
 * Chooses a period statement's template by money kind, loads it into the report, and hands the
 * report to the engine for preview or design.
 */
#include "finance/statementreport.h"

#include "platform/database/dbquery.h"
#include "printing/printtemplates.h"
#include "printing/voucherprint.h"
#include "shell/datamod.h"

QString StatementTemplateFile(MoneyKind kind)
{
    // Income gets the customer template; every other kind gets the supplier one.
    return kind == MoneyKind::Income ? QStringLiteral("sdgck2w_dz.rmf") : QStringLiteral("sdgck2w_dzf.rmf");
}

bool StatementTemplateReady(Report &report, const QString &templateFile)
{
    return PrintTemplateReady(report, ReportTemplatePath(templateFile));
}

void RunStatementReport(Report &report, const QString &templateFile, StatementReportAction action)
{
    DemoDM->qkhdz->close();
    DemoDM->qdddz->close();
    const QString path = ReportTemplatePath(templateFile);
    if (action == StatementReportAction::Design)
        DesignReportTemplate(report, path);
    else
        RunPrintSequence(report, path, VoucherOutput::Preview);
}
