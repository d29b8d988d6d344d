/*
 * Implements the store's write scope and its nested operations. Each StoreWrite holds the write
 * guard and a transaction. A file-wide depth counter and a pending set let only the outermost
 * operation announce, on commit, what it and every operation nested in it changed.
 */
#include "store/storewrite.h"

#include "platform/database/dberror.h"
#include "platform/database/dbstatement.h"
#include "shell/datamod.h"
#include "store/store.h"

#include <QRegularExpression>

namespace {
// What the operations under way have changed, announced when the outermost one commits.
int g_depth = 0;
DataChanges g_pending;
} // namespace

StoreScope::StoreScope() : m_scope(DemoDM->writeGuard()) {}

StoreWrite::StoreWrite(DataChanges changes)
    : m_transaction(DemoDM->democnn), m_outermost(g_depth == 0)
{
    // The outermost operation starts the pending set afresh, so the changes of an earlier
    // operation that was undone never reach its notice.
    if (m_outermost)
        g_pending = {};
    g_pending |= changes;
    ++g_depth;
}

StoreWrite::~StoreWrite()
{
    // Without commit or rollback, the depth is restored here, and an outermost operation drops
    // what was pending, so nothing is announced.
    if (!m_done) {
        --g_depth;
        if (m_outermost)
            g_pending = {};
    }
}

void StoreWrite::rollback()
{
    if (m_done)
        return;
    m_done = true;
    --g_depth;
    if (m_outermost)
        g_pending = {};
    m_transaction.rollback();
}

void StoreWrite::commit()
{
    if (m_done)
        return;
    m_transaction.commit(); // throws: the destructor forgets what was pending
    m_done = true;
    --g_depth;
    // A nested commit only lowers the depth. Its changes wait in g_pending until the outermost
    // commit announces them together with its own.
    if (m_outermost) {
        const DataChanges changes = g_pending;
        g_pending = {};
        Store::instance().announce(changes);
    }
}

std::unique_ptr<DbStatement> PreparedWrite(const QString &sql)
{
    const StoreScope scope;
    return std::make_unique<DbStatement>(&DemoDM->democnn, sql);
}

void CheckEditableColumn(const QString &column)
{
    // The column must be ASCII letters, digits and underscores and must not start with a digit, so
    // "sl;x" is refused before it is pasted into a statement.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(column).hasMatch())
        throw DbError(QStringLiteral("field '%1' cannot be edited").arg(column));
}

void WriteCellById(const QString &table, qint64 iid, const QString &column, const QVariant &value)
{
    // The table and column go into the statement's text; only the value and the iid are bound.
    const std::unique_ptr<DbStatement> update =
        PreparedWrite(QStringLiteral("update %1 set %2= :v where iid= :iid").arg(table, column));
    update->setValue(QStringLiteral("v"), value);
    update->setValue(QStringLiteral("iid"), iid);
    update->execute();
}
