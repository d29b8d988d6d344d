#pragma once

#include "finance/statementbuild.h"

#include <QDate>
#include <QString>
#include <optional>

class Query;

// Saved statements: copies of the statement rows in x_cwmxb_bak (without pxdrq and ye) and of
// the summary in x_cwhzb_bak. A saved statement is known by its party and period; the lines of
// a summary are the saved lines of its party whose period lies within the summary's. The two
// statement windows share them: nothing tells a customer's statement from a supplier's.

// Saves the statement that `shown` lists (the rows in its current order) with the summary of
// x_cwhzb, under `party` and start..end, replacing an earlier save of the same party and period.
// All or nothing. Throws DbError.
void SaveStatementToHistory(Query &shown, const QString &party, const QDate &start, const QDate &end,
                            const StatementProgress &progress = {});

// Lists on qckhzcx the saved summaries whose party contains `partPattern` and whose start date
// lies within from..to (a missing date sets no bound), in the order they were saved, then
// the lines of the first of them on qckmxcx. Throws DbError.
void ListSavedStatements(const QString &partOfName, const std::optional<QDate> &from,
                         const std::optional<QDate> &to);
// The saved lines of the current summary of qckhzcx, on qckmxcx. Throws DbError.
void ListSavedLines();

// Deletes the current summary of qckhzcx and the saved lines of its party within its period,
// together; then lists both again. Throws DbError.
void DeleteSavedStatement();

// The amounts and note of one saved line, by its iid. Throws DbError.
void UpdateSavedLine(qint64 iid, double je, double yfkje, double qkje, const QString &bzsm);
