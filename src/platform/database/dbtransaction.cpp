#include "platform/database/dbtransaction.h"

#include "platform/database/dbconnection.h"
#include "platform/database/dberror.h"

#include <sqlcipher/sqlite3.h>

namespace {
const QString kSavepoint = QStringLiteral("quintara_tx");
}

DbTransaction::DbTransaction(DbConnection &connection) : m_connection(connection)
{
    m_outermost = !m_connection.inTransaction();
    if (m_outermost)
        m_connection.clearLastFailure();
    m_connection.exec(QStringLiteral("SAVEPOINT ") + kSavepoint);
}

DbTransaction::~DbTransaction()
{
    if (!m_done) {
        try {
            rollback();
        } catch (...) {
            // the connection is gone; nothing left to undo
        }
    }
}

void DbTransaction::commit()
{
    if (m_done)
        return;
    // The engine ends a transaction by itself after a full disk or an I/O error; the
    // statements are gone then, and the commit must say why instead of "no such savepoint".
    if (m_outermost && !m_connection.inTransaction()) {
        m_done = true;
        const QString cause = m_connection.lastFailure();
        throw DbError(cause.isEmpty() ? DbError::operatorText(SQLITE_IOERR, QString()) : cause);
    }
    try {
        m_connection.exec(QStringLiteral("RELEASE ") + kSavepoint);
    } catch (const DbError &) {
        // Releasing the outermost savepoint is the commit; when it fails the transaction is
        // still open (or the engine rolled it back). Either way nothing of it may remain.
        try {
            rollback();
        } catch (const DbError &) {
        }
        throw;
    }
    m_done = true;
}

void DbTransaction::rollback()
{
    m_done = true;
    if (!m_connection.inTransaction())
        return; // the engine has undone it already
    if (m_outermost) {
        // A plain rollback ends the transaction whatever locks it holds; "ROLLBACK TO" and
        // "RELEASE" would need to commit an empty transaction, which a lock can refuse again.
        m_connection.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    m_connection.exec(QStringLiteral("ROLLBACK TO ") + kSavepoint);
    m_connection.exec(QStringLiteral("RELEASE ") + kSavepoint);
}
