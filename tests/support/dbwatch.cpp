#include "support/dbwatch.h"

#include "platform/dbconnection.h"
#include "shell/datamod.h"

#include <sqlcipher/sqlite3.h>

namespace {

int Traced(unsigned, void *context, void *statement, void *)
{
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    static_cast<QStringList *>(context)->append(QString::fromUtf8(sql ? sql : "").simplified());
    sqlite3_free(sql);
    return 0;
}

} // namespace

DbWatch::DbWatch() : m_changesBefore(sqlite3_total_changes(DemoDM->democnn.handle()))
{
    sqlite3_trace_v2(DemoDM->democnn.handle(), SQLITE_TRACE_STMT, &Traced, &m_statements);
}

DbWatch::~DbWatch()
{
    if (DemoDM && DemoDM->democnn.isOpen())
        sqlite3_trace_v2(DemoDM->democnn.handle(), 0, nullptr, nullptr);
}

int DbWatch::statements(const QString &prefix) const
{
    int count = 0;
    for (const QString &sql : m_statements) {
        if (sql.startsWith(prefix.simplified(), Qt::CaseInsensitive))
            ++count;
    }
    return count;
}

int DbWatch::changes() const
{
    return sqlite3_total_changes(DemoDM->democnn.handle()) - m_changesBefore;
}
