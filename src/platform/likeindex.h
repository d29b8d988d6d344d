#pragma once

#include <QString>

// Whether SQLite can read the rows a LIKE pattern selects through an index of the column: the
// pattern begins with a character that is no wildcard (every text column and its indexes compare
// without letter case, as LIKE does). Such a filter on a name or its initials usually selects far
// fewer rows than a period or a document kind does, so the caller lets it lead.
bool LikeUsesIndex(const QString &pattern);

// The column as the left side of a term the planner may read through an index, or, when it must
// not, behind a unary plus. The plus changes no result (the column keeps its collation and its
// values), only the index the planner picks: a date or kind index would otherwise win over the
// two indexes of a name filter, for the planner knows no sizes.
QString IndexedColumn(const QString &column, bool indexed);
