#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Query;

// The filter of the reconciliation page, read from its edits and checked before any query
// runs. Empty texts and missing dates set no condition.
struct ReconciliationFilter {
    QString party;    // the party's name or pinyin initials begin with it
    QString number;   // the document number begins with it
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString salesman; // exact
    bool outbound = true; // 出库单 and customers, else 入库单 and suppliers

    // x_djmxb.djlx / x_djhzb.djlx of the chosen kind.
    QString kind() const;
};

struct QuantityAndAmount {
    double quantity = 0;
    double amount = 0;
};

// The stored lines of the filter, ordered by document number and entry order, opened on
// `lines` (the page's grid query), and their totals through qsum. Throws DbError.
QuantityAndAmount ListReconciliationLines(Query *lines, const ReconciliationFilter &filter);

// The stored headers of the filter by document number, opened on `headers`: the documents of
// the lines the filter lists (the number filter matches the document number, as for the lines).
// Throws DbError.
void ListStatementHeaders(Query *headers, const ReconciliationFilter &filter);

// The totals of one party's lines among the lines the filter lists, through qsum.
// Throws DbError.
QuantityAndAmount PartyStatementTotals(const QString &party, const ReconciliationFilter &filter);
