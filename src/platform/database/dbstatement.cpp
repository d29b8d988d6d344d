#include "platform/database/dbstatement.h"

#include "platform/database/dbbind.h"
#include "platform/database/dbconnection.h"
#include "platform/database/dberror.h"

#include <sqlcipher/sqlite3.h>

DbStatement::DbStatement(DbConnection *connection, const QString &sql) : m_connection(connection), m_sql(sql)
{
    if (!connection || !connection->isOpen())
        throw DbError(QStringLiteral("database not open"));
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(connection->handle(), text.constData(), text.size(), &m_stmt, nullptr);
    if (rc != SQLITE_OK || !m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        connection->fail(rc == SQLITE_OK ? SQLITE_MISUSE : rc, sql);
    }
    m_unbound = sqlite3_bind_parameter_count(m_stmt);
    for (int i = 1; i <= m_unbound; ++i) {
        const char *raw = sqlite3_bind_parameter_name(m_stmt, i);
        m_positions.append({DbParameterKey(QString::fromUtf8(raw ? raw : "")), i});
    }
}

DbStatement::~DbStatement()
{
    sqlite3_finalize(m_stmt);
}

int DbStatement::positionOf(const QString &key) const
{
    for (const auto &[name, position] : m_positions) {
        if (name == key)
            return position;
    }
    return 0;
}

void DbStatement::setValue(const QString &name, const QVariant &value)
{
    // Callers name parameters as the statement does, in lower case: that lookup needs no folding.
    int position = positionOf(name);
    if (position == 0)
        position = positionOf(DbParameterKey(name));
    if (position == 0)
        throw DbError(QStringLiteral("statement has no parameter :%1").arg(name));
    sqlite3_reset(m_stmt);
    if (DbBindValue(m_stmt, position, DbParameterValue(value)) != SQLITE_OK)
        throw DbError(QStringLiteral("cannot bind :%1").arg(name));
    if (!m_bound.value(position)) {
        m_bound.insert(position, true);
        --m_unbound;
    }
}

int DbStatement::execute()
{
    if (m_unbound > 0)
        throw DbError(QStringLiteral("a parameter has no value: %1").arg(m_sql.simplified()));
    sqlite3_reset(m_stmt);
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    const int changed = sqlite3_changes(m_connection->handle());
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE)
        m_connection->fail(rc, m_sql);
    return changed;
}
