#pragma once

#include <QString>

class PanelStatusBar;
class Query;

// The totals of two columns over the rows a grouped query listed, into panels 1 and 3 of the
// bar: a year of lines is read once, not twice.
void ShowGroupedTotals(const Query &listed, const QString &first, const QString &second, PanelStatusBar *bar);

// The grouped query run again by its own statement, on its row, with its totals; nothing when
// it is not open. Throws DbError.
void RelistGrouped(Query *listed, const QString &first, const QString &second, PanelStatusBar *bar);
