/*
 * Keeps one shared list of queries that an action is listing itself; relisting skips those, and
 * otherwise puts the query back on its row by iid or by position.
 */
#include "shell/relist.h"

#include "platform/database/dbquery.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>

namespace {

// A list, since actions may nest (an import inside the page's import dialog).
QList<const Query *> &Held()
{
    static QList<const Query *> held;
    return held;
}

} // namespace

ListedByItsAction::ListedByItsAction(const Query *query) : m_query(query)
{
    Held().append(query);
}

ListedByItsAction::~ListedByItsAction()
{
    // removeOne drops a single entry, so a query held twice by nested actions stays held until
    // both end.
    Held().removeOne(m_query);
}

void RelistKeepingRow(Query *query, const std::function<void()> &list)
{
    if (!query->isActive() || Held().contains(query))
        return;
    const int row = query->currentRow();
    // The iid is read before `list` runs, while the old row is still current.
    const bool hasIid = row >= 0 && query->hasField(QStringLiteral("iid"));
    const QVariant iid = hasIid ? query->value(QStringLiteral("iid")) : QVariant();
    list();
    if (!query->isActive() || row < 0 || query->recordCount() == 0)
        return;
    if (iid.isValid() && query->locate(QStringLiteral("iid"), iid))
        return;
    // No matching iid: the old position, clamped to the last row; for example, row 7 of a list now
    // 5 rows long lands on row 4.
    query->setCurrentRow(std::min(row, query->recordCount() - 1));
}

void RelistKeepingRow(Query *query)
{
    RelistKeepingRow(query, [query] { query->reopen(); });
}

void ListMissedChanges::changed(bool inSight, const std::function<void()> &relist)
{
    if (!inSight) {
        m_missed = true;
        return;
    }
    m_missed = false;
    relist();
}

void ListMissedChanges::shown(const std::function<void()> &relist)
{
    if (!m_missed)
        return;
    m_missed = false;
    relist();
}
