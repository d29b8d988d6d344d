#pragma once

#include <QString>
#include <QStringList>

class Query;
class TestAppFolder;

// Stored documents, money records and parties for the period statement tests, and the
// statement as the tables hold it.

// One stored document of one line, with its header (zje = the line's amount).
// kind: "出库单" or "入库单".
void AddStoredDocument(const TestAppFolder &app, const QString &djh, const QString &party, const QString &date,
                       double amount, const QString &kind = QStringLiteral("出库单"), const QString &goods = QStringLiteral("阿莫西林胶囊"),
                       double quantity = 1);
// A money record; czy holds the operator number "001" as the finance page writes it.
void AddMoneyRecord(const TestAppFolder &app, const QString &zddh, const QString &party, const QString &date,
                    double amount, const QString &summary = QStringLiteral("货款"),
                    const QString &bz = QStringLiteral("应收款"));
void AddParty(const TestAppFolder &app, const QString &name, const QString &phone,
              const QString &bz = QStringLiteral("客户"));

// The statement rows as "strdrq|djh|spmc|je|yfkje|qkje|ye|bzsm", amounts in short form ("%g":
// 120, 10.12, 3.375) and "-" for none, in the order given ("pxdrq,iid" is the screen order, "iid" the insertion order).
QStringList StatementRows(const TestAppFolder &app, const QString &order = QStringLiteral("pxdrq,iid"));
// The summary row as "khmc|lxdh|ksrq|jsrq|sqje|bqxsje|bqfkje|bqjyje|dzrq|zdr".
QString StatementSummary(const TestAppFolder &app);

// The values of one field of an open query in its row order as the grids show them;
// "<closed>" for a closed query.
QStringList ListedColumn(Query *q, const QString &field);
