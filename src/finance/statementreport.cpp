#include "finance/statementreport.h"

#include "platform/dbquery.h"
#include "shell/datamod.h"

QString StatementTemplateFile(MoneyKind kind)
{
    return kind == MoneyKind::Income ? QStringLiteral("sdgck2w_dz.rmf") : QStringLiteral("sdgck2w_dzf.rmf");
}

void RunStatementReport(const QString &templateFile, StatementReportAction action)
{
    DemoDM->qkhdz->close();
    DemoDM->qdddz->close();
    // The report engine is not in the program yet. Once it is, this is the one place that
    // calls it: load "report/" + templateFile into the statement window's report component,
    // then prepare and preview it (Preview), or open the designer on it (Design).
    Q_UNUSED(templateFile);
    Q_UNUSED(action);
}
