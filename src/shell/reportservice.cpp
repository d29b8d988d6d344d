/*
 * Keeps the main window's report in a guarded pointer, which reads null once that report is
 * destroyed.
 */
#include "shell/reportservice.h"

#include "platform/report/report.h"

#include <QPointer>

namespace {
QPointer<Report> &registered()
{
    static QPointer<Report> report;
    return report;
}
} // namespace

void SetMainWindowReport(Report *report)
{
    registered() = report;
}

Report *MainWindowReport()
{
    return registered().data();
}
