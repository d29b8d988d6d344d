/*
 * Returns the main window's report when there is one. Otherwise it finds the data module's direct
 * child named rmkdst, or creates it once, adding the six print-buffer data sets only at creation.
 */
#include "printing/mainreport.h"

#include "platform/report/report.h"
#include "shell/datamod.h"
#include "shell/reportservice.h"

Report &MainReport()
{
    if (Report *window = MainWindowReport())
        return *window;
    const QString name = QStringLiteral("rmkdst");
    Report *report = DemoDM->findChild<Report *>(name, Qt::FindDirectChildrenOnly);
    if (!report) {
        report = new Report(name, DemoDM);
        for (ReportDataSet *ds : {DemoDM->qkhdb_s, DemoDM->qdddb_s, DemoDM->qkhdbd_s, DemoDM->qddddb_s,
                                  DemoDM->qkhdzdb_s, DemoDM->qdddzdb_s})
            report->addDataSet(ds);
    }
    return *report;
}
