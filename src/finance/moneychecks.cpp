#include "finance/moneychecks.h"

#include "platform/datetext.h"
#include "platform/messages.h"
#include "platform/numbertext.h"

#include <QLineEdit>

namespace {

void Refuse(QLineEdit *edit, const QString &text)
{
    MoneyMessage(text);
    edit->setFocus();
}

} // namespace

void MoneyMessage(const QString &text)
{
    MessageBox(text, QStringLiteral("提示"));
}

bool MoneyFieldFilled(QLineEdit *edit, const QString &messageWhenEmpty)
{
    if (!edit->text().isEmpty())
        return true;
    Refuse(edit, messageWhenEmpty);
    return false;
}

std::optional<double> MoneyAmountIn(QLineEdit *edit, const QString &what)
{
    const auto value = ParseNumberText(edit->text());
    if (!value)
        Refuse(edit, QStringLiteral("%1“%2”不是有效的数字！").arg(what, edit->text()));
    return value;
}

std::optional<QDate> MoneyDateIn(QLineEdit *edit, const QString &what)
{
    const auto date = ParseDateText(edit->text());
    if (!date)
        Refuse(edit, QStringLiteral("%1“%2”不是有效的日期！").arg(what, edit->text()));
    return date;
}
