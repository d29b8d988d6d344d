#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class DbConnection;

// Tables of a connection that only the holder of the guard writes. Once installed on an open
// connection, every insert, replace, update or delete of a guarded table is refused by the
// engine when the statement is prepared, unless a Scope of the guard is open: the statement
// throws DbError and changes nothing, however its SQL text was put together. Reads are never
// refused.
//
// A statement is judged when it is prepared (and prepared again after a schema change): a
// statement prepared inside a scope may run after it. The guard must outlive the connection's
// handle it is installed on.
class DbWriteGuard {
public:
    explicit DbWriteGuard(const QStringList &tables);
    DbWriteGuard(const DbWriteGuard &) = delete;
    DbWriteGuard &operator=(const DbWriteGuard &) = delete;

    // Installs the guard on the open connection (again after every opening: a new handle
    // starts unguarded). Does nothing on a closed connection.
    void install(DbConnection &connection);

    // While a scope lives, the guarded tables may be written. Scopes nest.
    class Scope {
    public:
        explicit Scope(DbWriteGuard &guard) : m_guard(guard) { ++m_guard.m_depth; }
        ~Scope() { --m_guard.m_depth; }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        DbWriteGuard &m_guard;
    };

    bool scopeOpen() const { return m_depth > 0; }
    // Whether a write of `table` would be refused now.
    bool refuses(const char *table) const;

private:
    QList<QByteArray> m_tables; // lower case
    int m_depth = 0;
};
