#include "platform/database/likeindex.h"

#include "platform/database/dbquery.h"

bool LikeUsesIndex(const QString &pattern)
{
    return !pattern.isEmpty() && pattern.front() != QLatin1Char('%') && pattern.front() != QLatin1Char('_');
}

bool FewLikeMatches(DbConnection *connection, const QString &table, const QStringList &columns, const QString &pattern,
                    int limit)
{
    if (!LikeUsesIndex(pattern))
        return false;
    Query count(connection, QStringLiteral("likecount"));
    qint64 rows = 0;
    for (const QString &column : columns) {
        count.setSql(QStringLiteral("select count(*) as n from (select 1 from %1 where %2 like :pattern limit :n)")
                         .arg(table, column));
        count.setText(QStringLiteral("pattern"), pattern);
        count.setInt(QStringLiteral("n"), limit);
        count.open();
        rows += count.asInt(QStringLiteral("n"));
        count.close();
    }
    return rows < limit;
}

QString IndexedColumn(const QString &column, bool indexed)
{
    return indexed ? column : QLatin1Char('+') + column;
}
