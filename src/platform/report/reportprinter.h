#pragma once

#include "platform/report/reportpage.h"
#include "platform/report/reporttemplate.h"

#include <QList>

class QPrinter;

// The printer's paper set to the template's page, the whole sheet addressable (the template's
// margins place the bands), the document named after the template file.
void SetupReportPrinter(QPrinter &printer, const ReportPageSetup &page, const QString &fileName);
// Prints the pages in the range chosen in the print dialog (all when none was chosen).
void PrintReportPages(QPrinter &printer, const QList<PreparedPage> &pages);
