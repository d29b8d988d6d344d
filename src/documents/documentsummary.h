#pragma once

#include <QDate>
#include <QList>
#include <QString>

class PanelStatusBar;
class QLineEdit;
struct GridColumn;

// The document summary's work on the data module: headers (x_djhzb) on qdjhz, the lines of one
// header on qhzmx, totals through qsum, and the ticks (sfxz) that the batch print reads.

struct SummaryFilters {
    QLineEdit *number;
    QLineEdit *party;
    QLineEdit *from; // the date range is required
    QLineEdit *to;
    QString kind; // "入库单", "出库单" or "" for every kind
};

// Reads the date range: both dates must be given and be dates; else the operator is told, the
// edit gets the focus and the answer is false.
bool ReadSummaryDates(const SummaryFilters &filters, QDate *from, QDate *to);

// Clears the ticks of every header of the date range, lists the headers that pass the filters
// by number with the first one's lines below, and writes their total quantity and amount into
// panels 1 and 3 of totals. Throws DbError.
void RunSummaryQuery(const SummaryFilters &filters, const QDate &from, const QDate &to, PanelStatusBar *totals);

// The listed headers read again under the list's own filter, ticks as stored, the current one
// kept (by its iid), with its lines below and the totals anew: the stored documents or their
// money changed. Nothing happens on a closed list. Throws DbError.
void RelistSummary(PanelStatusBar *totals);
// The lines of one document on qhzmx, in line order. Throws DbError.
void ShowDocumentLines(const QString &number);

// Ticks or unticks every listed header (in one transaction) and lists them again from the first.
// Nothing happens on an empty or closed list. Throws DbError.
void TickListedHeaders(bool tick);

QList<GridColumn> SummaryHeaderColumns();
QList<GridColumn> SummaryLineColumns();
