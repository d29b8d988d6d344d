#include "finance/reconciliationquery.h"

#include "platform/database/dbquery.h"
#include "platform/database/likeindex.h"
#include "shell/datamod.h"
#include "shell/namefilter.h"

namespace {

const QString kPartyCondition = QStringLiteral("(khmc like :khmc or khzjh like :khzjh ) ");

QString PartyPattern(const ReconciliationFilter &f)
{
    return f.party + QLatin1Char('%');
}

// A party typed by the start of its name or initials that few lines bear.
bool PartyLeads(const ReconciliationFilter &f)
{
    return NameFilterLeads(QStringLiteral("x_djmxb"), QStringLiteral("khmc"), QStringLiteral("khzjh"), PartyPattern(f));
}

void BindParty(Query *q, const ReconciliationFilter &f)
{
    q->setText(QStringLiteral("khmc"), PartyPattern(f));
    q->setText(QStringLiteral("khzjh"), PartyPattern(f));
}

void AddSalesman(Query *q, const ReconciliationFilter &f)
{
    if (f.salesman.isEmpty())
        return;
    q->addSql(QStringLiteral(" and ywy= :ywy "));
    q->setText(QStringLiteral("ywy"), f.salesman);
}

// byIndex: the period may be read through a date index; not when the party leads.
void AddDates(Query *q, const ReconciliationFilter &f, bool byIndex)
{
    const QString date = IndexedColumn(QStringLiteral("drq"), byIndex);
    if (f.from) {
        q->addSql(QStringLiteral(" and %1>= :rq0 ").arg(date));
        q->setDate(QStringLiteral("rq0"), *f.from);
    }
    if (f.to) {
        q->addSql(QStringLiteral(" and %1<= :rq1 ").arg(date));
        q->setDate(QStringLiteral("rq1"), *f.to);
    }
}

void AddKind(Query *q, const ReconciliationFilter &f, bool byIndex)
{
    q->addSql(QStringLiteral(" and %1= :djlx ").arg(IndexedColumn(QStringLiteral("djlx"), byIndex)));
    q->setText(QStringLiteral("djlx"), f.kind());
}

// The line conditions in the order the list, its totals and the statements share: a statement
// prints the listed lines under heads and totals of exactly those documents. When the party
// leads, its lines are read through the name indexes, not by walking the kind's whole period.
void AddLineConditions(Query *q, const ReconciliationFilter &f, bool partyLeads)
{
    BindParty(q, f);
    AddSalesman(q, f);
    if (!f.number.isEmpty()) {
        q->addSql(QStringLiteral(" and djh like :djh "));
        q->setText(QStringLiteral("djh"), f.number + QLatin1Char('%'));
    }
    AddDates(q, f, !partyLeads);
    AddKind(q, f, !partyLeads);
}

QuantityAndAmount ReadSums(Query *sum, const QString &quantityField, const QString &amountField)
{
    sum->open();
    // Over no rows the sums are NULL, which reads as 0.
    QuantityAndAmount totals{sum->asFloat(quantityField), sum->asFloat(amountField)};
    sum->close();
    return totals;
}

} // namespace

QString ReconciliationFilter::kind() const
{
    return outbound ? QStringLiteral("出库单") : QStringLiteral("入库单");
}

QuantityAndAmount ListReconciliationLines(Query *lines, const ReconciliationFilter &filter)
{
    lines->close();
    lines->clearSql();
    const bool partyLeads = PartyLeads(filter);
    lines->addSql(QStringLiteral("select * from x_djmxb where ") + kPartyCondition);
    AddLineConditions(lines, filter, partyLeads);
    lines->addSql(QStringLiteral(" order by djh,iid "));
    lines->open();

    Query *sum = DemoDM->qsum;
    sum->close();
    sum->clearSql();
    sum->addSql(QStringLiteral("select sum(sl) as expr1001,sum(je) as expr1002 from x_djmxb where ") + kPartyCondition);
    AddLineConditions(sum, filter, partyLeads);
    return ReadSums(sum, QStringLiteral("expr1001"), QStringLiteral("expr1002"));
}

void ListStatementHeaders(Query *headers, const ReconciliationFilter &filter)
{
    headers->close();
    headers->clearSql();
    headers->addSql(QStringLiteral("select * from x_djhzb where ") + kPartyCondition);
    AddLineConditions(headers, filter, PartyLeads(filter));
    headers->addSql(QStringLiteral(" order by djh "));
    headers->open();
}

QuantityAndAmount PartyStatementTotals(const QString &party, const ReconciliationFilter &filter)
{
    Query *sum = DemoDM->qsum;
    sum->close();
    sum->clearSql();
    sum->addSql(QStringLiteral("select sum(je) as expr1001,sum(sl) as expr1002 from x_djmxb  where khmc= :khmc0 and ")
                + kPartyCondition);
    sum->setText(QStringLiteral("khmc0"), party);
    // The party named exactly leads, through its index.
    AddLineConditions(sum, filter, true);
    return ReadSums(sum, QStringLiteral("expr1002"), QStringLiteral("expr1001"));
}
