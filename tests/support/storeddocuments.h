#pragma once

#include "support/entrytesting.h"

#include <QString>

// Stored documents written straight into x_djmxb and x_djhzb, as a save (or an import from
// elsewhere) leaves them, for the tests of the pages that read them.
struct StoredDoc {
    QString djh;
    QString djlx; // "出库单" / "入库单"
    QString drq;
    QString khmc;
    QString khzjh;
    QString ywy;
    QString drrq = {}; // import date; empty when the document was entered here
    QString ylk = QStringLiteral("常温");
    QString jsr = QStringLiteral("王丽");
};

// One line of the document: its header fields, the batch's goods, price and quantity.
void AddStoredLine(const StoredDoc &doc, const TestBatch &b, double dj, double sl);
// The header row of the document, with the sums of its stored lines as totals.
void AddStoredHeader(const StoredDoc &doc, const QString &bz = QString(), const QString &sgdh = QString(),
                     const QString &ylk = QString(), const QString &ywy = QString());
