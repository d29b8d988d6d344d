#pragma once

#include "store/moneykind.h"

#include <QDate>
#include <QString>
#include <functional>

// The period statement of one party: what a customer owes (Income: sales documents "出库单"
// and receipts "应收款") or what is owed to a supplier (Expense: inbound documents "入库单"
// and payments "应付款"). Both kinds are built into the same scratch tables, x_cwmxb (rows)
// and x_cwhzb (one summary row): a build replaces whatever statement they held.
//
// Rows, in screen order (pxdrq, then iid):
//   "上期余额(欠款)"   the balance brought forward from the documents and money before start
//   per month with document lines: its lines and money records by date, then "小计"
//   money records of months without lines, "客户付款." with a note
//   money records after the last month with lines
//   "总计"            the period's subtotalled sales and all money, and the closing balance
// A negative balance on the opening or the total row moves to the credit column ye.

// Row labels and names the statement writes and its readers look for.
namespace StatementText {
inline const QString Opening = QStringLiteral("上期余额(欠款)");
inline const QString Subtotal = QStringLiteral("小计");
inline const QString Total = QStringLiteral("总计");
inline const QString NoLinesNote = QStringLiteral("所在月份没有销售明细记录,财务对账放到最后了");
} // namespace StatementText

// x_djmxb.djlx of the documents a statement lists: "出库单" / "入库单".
QString StatementDocumentKind(MoneyKind kind);
// x_cwmxb.spmc of a money row: "客户付款" / "购货付款"; a record of a month without lines
// carries the same text followed by a full stop.
QString StatementMoneyRowName(MoneyKind kind);

// Told the progress of a build: a position within 0..maximum.
using StatementProgress = std::function<void(int position, int maximum)>;

// Builds the statement of `party` (matched exactly) for start..end (both included) into
// x_cwmxb and x_cwhzb; nothing else is written (the money records keep the operator who
// entered them). Every amount of a row is in cents and every subtotal and total is the sum of
// the rows it covers, so the statement adds up as printed. Everything is written in one
// transaction: a build that fails leaves the previous statement as it was. Throws DbError.
void BuildPeriodStatement(MoneyKind kind, const QString &party, const QDate &start, const QDate &end,
                          const StatementProgress &progress = {});

// Empties the scratch statement, rows and summary together. Throws DbError.
void ClearStatement();
