#pragma once

class DbConnection;

// Statements that must stand or fall together. Commit keeps them; going out of scope without
// commit (an exception, an early return) undoes them. Transactions nest through savepoints.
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
    bool m_done = false;
};
