#include "store/documentticks.h"

#include "platform/database/dbquery.h"
#include "shell/datamod.h"
#include "store/storewrite.h"

void UntickDocumentsBetween(const QDate &from, const QDate &to)
{
    const StoreScope scope;
    Query *up = DemoDM->qup;
    up->close();
    up->setSql(QStringLiteral("update x_djhzb set sfxz= :sfxz where drq>= :rq0 and drq<= :rq1 and sfxz<> :sfxz "));
    up->setBool(QStringLiteral("sfxz"), false);
    up->setDate(QStringLiteral("rq0"), from);
    up->setDate(QStringLiteral("rq1"), to);
    up->execute();
}

void TickDocumentsWhere(const QString &conditions, const std::function<void(Query *)> &bind, bool tick)
{
    const StoreScope scope;
    Query *up = DemoDM->qup;
    up->close();
    up->setSql(QStringLiteral("update x_djhzb set sfxz= :sfxz ") + conditions + QStringLiteral(" and sfxz<> :sfxz "));
    bind(up);
    up->setBool(QStringLiteral("sfxz"), tick);
    up->execute();
    up->close();
}
