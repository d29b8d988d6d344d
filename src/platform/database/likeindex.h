#pragma once

#include <QString>
#include <QStringList>

class DbConnection;

// Whether SQLite can read the rows a LIKE pattern selects through an index of the column: the
// pattern begins with a character that is no wildcard (every text column and its indexes compare
// without letter case, as LIKE does).
bool LikeUsesIndex(const QString &pattern);

// Whether the pattern can be read through the indexes of the columns (each starts an index of
// the table) and matches fewer than
// `limit` values in them together (a row that matches in two columns counts twice), counted
// through those indexes, at most `limit` entries of each. Table and column names are the
// program's own. Throws DbError.
bool FewLikeMatches(DbConnection *connection, const QString &table, const QStringList &columns, const QString &pattern,
                    int limit);

// The column as the left side of a term the planner may read through an index, or, when it must
// not, behind a unary plus. The plus changes no result (the column keeps its collation and its
// values), only the index the planner picks: a date or kind index would otherwise win over the
// two indexes of a name filter, for the planner knows no sizes.
QString IndexedColumn(const QString &column, bool indexed);
