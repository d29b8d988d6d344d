#include "shell/namefilter.h"

#include "platform/database/dberror.h"
#include "platform/database/likeindex.h"
#include "shell/datamod.h"

namespace {

constexpr int kFewLines = 100000;
constexpr int kFewHeaders = kFewLines / 10; // a document holds about ten lines
constexpr int kLongPeriodDays = 92;

} // namespace

bool NameFilterLeads(const QString &table, const QString &name, const QString &initials, const QString &pattern)
{
    const int few = table == QLatin1String("x_djhzb") ? kFewHeaders : kFewLines;
    try {
        return FewLikeMatches(&DemoDM->democnn, table, {name, initials}, pattern, few);
    } catch (const DbError &) {
        // The check only picks the plan; a database that refuses it refuses the statement too,
        // and that tells the operator.
        return false;
    }
}

bool PeriodReadByDate(const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    return from && to && from->daysTo(*to) <= kLongPeriodDays;
}
