#include "documents/entrychecks.h"

#include "documents/entryline.h"

#include <QLineEdit>

std::optional<LineValues> ReadLineValues(QLineEdit *date, const LineControls &line)
{
    LineValues values;
    const auto day = DateIn(date, QStringLiteral("填单日期"));
    if (!day)
        return std::nullopt;
    values.date = *day;
    const std::pair<QLineEdit *, double *> numbers[] = {
        {line.price, &values.price}, {line.quantity, &values.quantity}, {line.amount, &values.amount}};
    const QString names[] = {QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("金额")};
    for (int i = 0; i < 3; ++i) {
        const auto number = NumberIn(numbers[i].first, names[i]);
        if (!number)
            return std::nullopt;
        *numbers[i].second = *number;
    }
    return values;
}
