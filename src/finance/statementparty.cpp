/*
 * Tells whether a party has anything of the statement's kind: a party entry with the kind's bz, a
 * document header of its document kind, or a money record of its bz.
 */
#include "finance/statementparty.h"

#include "finance/statementbuild.h"
#include "platform/database/dbquery.h"
#include "shell/datamod.h"

bool StatementPartyKnown(MoneyKind kind, const QString &party)
{
    Query *q = DemoDM->qcx;
    q->close();
    // Each subquery has its own parameter names, so the party is bound three times. The three
    // counts are added, and any sum above zero makes the party known.
    q->setSql(QStringLiteral("select (select count(*) from x_khmcb where khmc= :khmc0 and bz= :bz0)"
                             " + (select count(*) from x_djhzb where khmc= :khmc1 and djlx= :djlx)"
                             " + (select count(*) from x_hkb where khmc= :khmc2 and bz= :bz2) as expr1001"));
    q->setText(QStringLiteral("khmc0"), party);
    q->setText(QStringLiteral("bz0"), MoneyPartyBz(kind));
    q->setText(QStringLiteral("khmc1"), party);
    q->setText(QStringLiteral("djlx"), StatementDocumentKind(kind));
    q->setText(QStringLiteral("khmc2"), party);
    q->setText(QStringLiteral("bz2"), MoneyRecordBz(kind));
    q->open();
    const bool known = q->asInt(QStringLiteral("expr1001")) > 0;
    q->close();
    return known;
}
