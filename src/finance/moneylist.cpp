#include "finance/moneylist.h"

#include "finance/moneychecks.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/messages.h"
#include "platform/text/numbertext.h"
#include "platform/widgets/panelstatusbar.h"
#include "shell/datamod.h"
#include "shell/querysteps.h"
#include "shell/relist.h"
#include "store/moneyrecords.h"

#include <QHash>
#include <QLineEdit>
#include <optional>

namespace {

// The filters of one listing, read and checked before any query is touched.
struct MoneyFilter {
    QString namePattern;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

std::optional<MoneyFilter> ReadFilter(const MoneyList &list)
{
    MoneyFilter filter;
    filter.namePattern = QLatin1Char('%') + list.name->text() + QLatin1Char('%');
    if (!list.from->text().isEmpty()) {
        filter.from = MoneyDateIn(list.from, QStringLiteral("日期从"));
        if (!filter.from)
            return std::nullopt;
    }
    if (!list.to->text().isEmpty()) {
        filter.to = MoneyDateIn(list.to, QStringLiteral("到"));
        if (!filter.to)
            return std::nullopt;
    }
    return filter;
}

// The statement's conditions after its first line: the date range when given, then the kind.
void AddConditions(Query *q, const MoneyFilter &filter, const QString &bz)
{
    q->setText(QStringLiteral("khmc"), filter.namePattern);
    if (filter.from) {
        q->addSql(QStringLiteral(" and djrq>= :rq0 "));
        q->setDate(QStringLiteral("rq0"), *filter.from);
    }
    if (filter.to) {
        q->addSql(QStringLiteral(" and djrq<= :rq1 "));
        q->setDate(QStringLiteral("rq1"), *filter.to);
    }
    q->addSql(QStringLiteral(" and bz= :bz "));
    q->setText(QStringLiteral("bz"), bz);
}

double KindTotal(const MoneyFilter &filter, MoneyKind kind)
{
    Query *q = DemoDM->qsum;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select sum(hkje) as expr1001 from x_hkb where  khmc like :khmc  "));
    AddConditions(q, filter, MoneyRecordBz(kind));
    q->open();
    const double total = q->asFloat(QStringLiteral("expr1001")); // no rows: NULL reads as 0
    q->close();
    return total;
}

// The filter each grid query was last listed with: a notice lists it again by the same filter,
// whatever the edits hold by then.
QHash<const Query *, MoneyFilter> &ListedFilters()
{
    static QHash<const Query *, MoneyFilter> listed;
    return listed;
}

// Lists the records and their totals by `filter`. Throws DbError.
void ListByFilter(const MoneyList &list, const MoneyFilter &filter)
{
    Query *q = list.query;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_hkb where khmc like :khmc "));
    AddConditions(q, filter, MoneyRecordBz(list.kind));
    q->addSql(QStringLiteral(" order by zddh"));
    q->open();
    ListedFilters().insert(q, filter);

    // Both kinds under the same filters, so the balance compares like with like.
    const double income = KindTotal(filter, MoneyKind::Income);
    const double expense = KindTotal(filter, MoneyKind::Expense);
    list.totals->setPanelText(1, GeneralNumberText(income));
    list.totals->setPanelText(3, GeneralNumberText(expense));
    // The balance is taken from the totals as they are shown.
    const double shownIncome = ParseNumberText(list.totals->panelText(1)).value_or(0);
    const double shownExpense = ParseNumberText(list.totals->panelText(3)).value_or(0);
    list.totals->setPanelText(5, GeneralNumberText(shownIncome - shownExpense));
}

} // namespace

bool ListMoneyRecords(const MoneyList &list)
{
    const std::optional<MoneyFilter> filter = ReadFilter(list);
    if (!filter)
        return false;
    try {
        ListByFilter(list, *filter);
    } catch (const DbError &e) {
        DemoDM->qsum->close();
        ShowDbError(e);
        return false;
    }
    return true;
}

void RelistMoneyRecords(const MoneyList &list)
{
    const auto listed = ListedFilters().constFind(list.query);
    if (listed == ListedFilters().constEnd())
        return;
    const MoneyFilter filter = *listed;
    try {
        RelistKeepingRow(list.query, [&] { ListByFilter(list, filter); });
    } catch (const DbError &) {
        DemoDM->qsum->close();
        throw;
    }
}

MoneyRecordTakenBack RecordAtCurrentRow(const Query &records, MoneyRecordKey key)
{
    return {key, records.asInt(QStringLiteral("iid")), records.text(QStringLiteral("zddh")),
            records.asFloat(QStringLiteral("hkje")), records.text(QStringLiteral("qkdh"))};
}

void DeleteMoneyRecord(const MoneyList &list)
{
    Query *q = list.query;
    if (!q->isActive() || q->recordCount() == 0 || q->currentRow() < 0)
        return;
    if (!AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗？"), QStringLiteral("询问")))
        return;
    try {
        TakeBackMoneyRecord(RecordAtCurrentRow(*q, MoneyRecordKey::Id));
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}
