#include "store/clearing.h"

#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "shell/datamod.h"

namespace {

// Money records go by their own date, documents (headers and lines) by the document date.
const char *const kDeletes[] = {
    "delete from x_hkb where djrq>= :rq0 and djrq<= :rq1 ",
    "delete from x_djhzb where drq>= :rq0 and drq<= :rq1 ",
    "delete from x_djmxb where drq>= :rq0 and drq<= :rq1 ",
};

} // namespace

void ClearRecordsBetween(const QDate &from, const QDate &to)
{
    DbTransaction transaction(DemoDM->democnn);
    Query *q = DemoDM->qdel;
    for (const char *statement : kDeletes) {
        q->close();
        q->clearSql();
        q->addSql(QString::fromLatin1(statement));
        q->setDate(QStringLiteral("rq0"), from);
        q->setDate(QStringLiteral("rq1"), to);
        q->execute();
    }
    transaction.commit();
}
