#include "documents/entrychecks.h"

#include "documents/entryline.h"
#include "platform/datetext.h"
#include "platform/messages.h"
#include "platform/numbertext.h"
#include "platform/panelstatusbar.h"

#include <QLineEdit>

namespace {

std::optional<double> NumberOrMessage(const QString &text, const QString &what)
{
    const auto value = ParseNumberText(text);
    if (!value)
        EntryMessage(QStringLiteral("%1“%2”不是有效的数字！").arg(what, text));
    return value;
}

} // namespace

void EntryMessage(const QString &text)
{
    MessageBox(text, QStringLiteral("提示"));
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
    return NumberOrMessage(edit->text(), what);
}

std::optional<QDate> DateIn(QLineEdit *edit, const QString &what)
{
    const auto date = ParseDateText(edit->text());
    if (!date)
        EntryMessage(QStringLiteral("%1“%2”不是有效的日期！").arg(what, edit->text()));
    return date;
}

std::optional<double> NumberInPanel(const PanelStatusBar *bar, int panel, const QString &what)
{
    return NumberOrMessage(bar->panelText(panel), what);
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
