#include "shell/databasepause.h"

#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "shell/datamod.h"

DatabasePause::DatabasePause(TDemoDM *dm) : m_dm(dm)
{
    for (Query *q : m_dm->findChildren<Query *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!q->isActive())
            continue;
        const int row = q->currentRow();
        const int iidColumn = q->fieldIndex(QStringLiteral("iid"));
        m_open.append({q, row, (iidColumn >= 0 && row >= 0) ? q->cell(row, iidColumn) : QVariant()});
    }
    m_dm->disconnect();
}

DatabasePause::~DatabasePause()
{
    resume();
}

DbConnection::OpenResult DatabasePause::resume()
{
    if (m_resumed)
        return m_result;
    m_resumed = true;
    m_result = m_dm->connect();
    if (m_result != DbConnection::OpenResult::Ok)
        return m_result;
    for (const OpenQuery &open : m_open) {
        if (!open.query)
            continue;
        try {
            // close() keeps the statement and its parameters, so open() runs it again.
            open.query->open();
        } catch (const DbError &) {
            // A restored file may lack what a query asks for; that grid simply stays empty.
            continue;
        }
        if (!open.iid.isNull() && open.query->locate(QStringLiteral("iid"), open.iid))
            continue;
        if (open.row >= 0 && open.query->recordCount() > 0)
            open.query->setCurrentRow(std::min(open.row, open.query->recordCount() - 1));
    }
    return m_result;
}
