#pragma once

#include "platform/report/reportpage.h"
#include "platform/report/reporttemplate.h"

#include <QHash>
#include <QList>

class ReportDataSet;

// Lays a template out over its data sets and returns the pages. Data sets are found by name
// (letter case ignored). Each data set that a band or an expression uses is opened again
// first, so the pages show the rows as the database holds them now. A detail data set that
// follows the master band's data set shows, for each master row, the rows whose index fields
// equal the master's link fields, in the order of all its index fields.
// Field values print in their object's display format; `formats` gives the patterns of the
// named formats. Every text is fitted to its cell (FitReportText): a band whose texts need more
// room grows, the objects below them move down and the objects beside them grow with them.
// Throws DbError when a data set cannot be opened.
QList<PreparedPage> BuildReportPages(const ReportTemplate &report, const QList<ReportDataSet *> &dataSets,
                                     const QHash<QString, QString> &formats = {});
