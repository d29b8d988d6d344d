#pragma once

#include "store/moneykind.h"

#include <QString>

class Report;

// The templates of the period statements, in the folder "report" beside the program:
// "sdgck2w_dz.rmf" prints a customer's statement and every saved statement, "sdgck2w_dzf.rmf"
// a supplier's.
QString StatementTemplateFile(MoneyKind kind);

// A statement print's first step, before the buffers are touched: its template loaded into the
// report, or the message of a missing or unreadable template shown (false).
bool StatementTemplateReady(Report &report, const QString &templateFile);

enum class StatementReportAction { Preview, Design };

// The report engine's part of a statement print (the buffers are filled) or of the template
// design, on the statement window's report: the buffer data sets qkhdz and qdddz are closed so
// the engine reads the rows just written, the template is loaded (a missing or unreadable file
// is reported and nothing more happens), then the report is prepared and previewed, or the
// designer opens on it. Throws DbError from the preparation.
void RunStatementReport(Report &report, const QString &templateFile, StatementReportAction action);
