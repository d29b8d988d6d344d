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

void TickDocuments(const ListedDocuments &listed, bool tick)
{
    const StoreScope scope;
    const QString party = listed.party + QLatin1Char('%');
    // As the list reads them: a party few documents bear goes through the two name indexes.
    const bool partyLeads = NameFilterLeads(QStringLiteral("x_djhzb"), QStringLiteral("khmc"), QStringLiteral("khzjh"), party);
    QString sql = QStringLiteral("update x_djhzb set sfxz= :sfxz where (khmc like :khmc or khzjh like :khzjh ) ");
    if (!listed.number.isEmpty())
        sql += QStringLiteral(" and djh like :djh ");
    sql += QStringLiteral(" and %1>= :rq0  and %1<= :rq1 ").arg(IndexedColumn(QStringLiteral("drq"), !partyLeads));
    if (!listed.kind.isEmpty())
        sql += QStringLiteral(" and djlx= :djlx ");
    sql += QStringLiteral(" and sfxz<> :sfxz ");
    const auto up = PreparedWrite(sql);
    up->setValue(QStringLiteral("sfxz"), tick);
    up->setText(QStringLiteral("khmc"), party);
    up->setText(QStringLiteral("khzjh"), party);
    if (!listed.number.isEmpty())
        up->setText(QStringLiteral("djh"), listed.number + QLatin1Char('%'));
    up->setValue(QStringLiteral("rq0"), listed.from);
    up->setValue(QStringLiteral("rq1"), listed.to);
    if (!listed.kind.isEmpty())
        up->setText(QStringLiteral("djlx"), listed.kind);
    up->execute();
}
