#include "store/documentticks.h"

#include "platform/database/dbstatement.h"
#include "platform/database/likeindex.h"
#include "shell/namefilter.h"
#include "store/storewrite.h"

// The statements run inside the write scope as well: a "like" over a bound pattern makes the
// engine prepare its statement again once the pattern is bound, and judge it again then.

void UntickDocumentsBetween(const QDate &from, const QDate &to)
{
    const StoreScope scope;
    const auto up = PreparedWrite(QStringLiteral("update x_djhzb set sfxz= :sfxz where drq>= :rq0 and drq<= :rq1 and sfxz<> :sfxz "));
    up->setValue(QStringLiteral("sfxz"), false);
    up->setValue(QStringLiteral("rq0"), from);
    up->setValue(QStringLiteral("rq1"), to);
    up->execute();
}

QString ListedDocumentsWhere(const ListedDocuments &listed)
{
    const bool partyLeads = NameFilterLeads(QStringLiteral("x_djhzb"), QStringLiteral("khmc"), QStringLiteral("khzjh"),
                                            listed.party + QLatin1Char('%'));
    QString where = QStringLiteral(" where (khmc like :khmc or khzjh like :khzjh ) ");
    if (!listed.number.isEmpty())
        where += QStringLiteral(" and djh like :djh ");
    where += QStringLiteral(" and %1>= :rq0  and %1<= :rq1 ").arg(IndexedColumn(QStringLiteral("drq"), !partyLeads));
    if (!listed.kind.isEmpty())
        where += QStringLiteral(" and djlx= :djlx ");
    return where;
}

void TickDocuments(const ListedDocuments &listed, bool tick)
{
    const StoreScope scope;
    const auto up = PreparedWrite(QStringLiteral("update x_djhzb set sfxz= :sfxz") + ListedDocumentsWhere(listed)
                                  + QStringLiteral(" and sfxz<> :sfxz "));
    up->setValue(QStringLiteral("sfxz"), tick);
    BindListedDocuments(*up, listed);
    up->execute();
}
