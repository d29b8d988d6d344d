#pragma once

class DbConnection;

// Statements that must stand or fall together. Commit keeps them; going out of scope without
// commit (an exception, an early return) undoes them. Transactions nest through savepoints.
//
// A commit that the database refuses (the file is locked, the disk is full) undoes the
// statements and throws the cause as a DbError: the connection is never left inside a
// transaction that a later save would silently join.
class DbTransaction {
public:
    explicit DbTransaction(DbConnection &connection);
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    void commit();
    void rollback();

private:
    DbConnection &m_connection;
    bool m_outermost = false;
    bool m_done = false;
};
