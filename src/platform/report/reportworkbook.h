#pragma once

#include "platform/report/reportpage.h"

#include <QList>
#include <QString>

// Writes prepared pages into an Excel workbook (.xls) and opens it with the desktop's
// spreadsheet program: one sheet row a printed row (texts sharing their top), one sheet column
// each distinct left edge of the report's texts, so a table's columns stay columns. Texts that
// are numbers go out as numbers. False with the message to show when the file cannot be written.
bool ExportReportPagesToXls(const QList<PreparedPage> &pages, const QString &fileName, QString *error);
