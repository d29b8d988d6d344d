#pragma once

#include <QString>

// Document lines as the entry tabs and the save leave them, for tests of what reads them.
struct LineSetup {
    double dj = 12.5;
    double sl = 2;
    QString zdjh;   // an id left by an earlier print
};

// Appends `count` lines of document djh to the scratch table (x_djmxlsb) or the stored lines
// (x_djmxb): goods 药品1, 药品2, ... with their batch data, the document's header values on
// every line (杭州康宁大药房, 王丽, 李强, 阴凉, SG-7, 2024-03-15), je = dj x sl.
void AddLines(const QString &table, const QString &djh, const QString &djlx, int count,
              const LineSetup &values = LineSetup());
// The stored header of a document (x_djhzb) with its storage condition, salesman and remark.
void AddHeader(const QString &djh, const QString &djlx, const QString &zdjh = QString());
