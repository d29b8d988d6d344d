#pragma once

#include "store/moneyrecords.h"

class PanelStatusBar;
class QLineEdit;
class Query;

// One list of the finance tab: its filters, the grid query and the totals bar.
struct MoneyList {
    MoneyKind kind;
    QLineEdit *name; // the party's name contains this text
    QLineEdit *from; // date range; an empty edit sets no bound
    QLineEdit *to;
    Query *query;    // the grid's query (qsrcx / qzccx)
    PanelStatusBar *totals;
};

// Lists the kind's records of the filters, ordered by number, and writes the totals of both
// kinds under the same filters into the bar: panel 1 income, panel 3 expense, panel 5 the
// balance. A date edit holding no date is reported and nothing changes; so is a refusal of the
// database. True when the list was made.
bool ListMoneyRecords(const MoneyList &list);
// The list made again by the filter it was last made with, on the row it was on, with its
// totals; nothing when it was never made. Throws DbError.
void RelistMoneyRecords(const MoneyList &list);

// Deletes the list's current record once the operator agrees. A record that settles a stored
// document first gives its amount back to that document's paid and outstanding amounts; both
// writes stand or fall together. The store's notice lists it again.
void DeleteMoneyRecord(const MoneyList &list);

// The record at the current row of a grid over x_hkb, as the store takes it back.
MoneyRecordTakenBack RecordAtCurrentRow(const Query &records, MoneyRecordKey key);
