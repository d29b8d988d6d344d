#include "documents/entrychecks.h"

#include "documents/entryline.h"
#include "platform/panelstatusbar.h"
#include "platform/typedinput.h"

#include <QLineEdit>

void EntryMessage(const QString &text)
{
    InputMessage(text);
}

bool Filled(QLineEdit *edit, const QString &messageWhenEmpty)
{
    if (!edit->text().isEmpty())
        return true;
    EntryMessage(messageWhenEmpty);
    return false;
}

std::optional<double> NumberIn(QLineEdit *edit, const QString &what)
{
    return TypedNumber(edit->text(), what);
}

std::optional<QDate> DateIn(QLineEdit *edit, const QString &what)
{
    return TypedDate(edit->text(), what);
}

std::optional<double> NumberInPanel(const PanelStatusBar *bar, int panel, const QString &what)
{
    return TypedNumber(bar->panelText(panel), what);
}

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
