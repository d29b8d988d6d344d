#include "finance/moneychecks.h"

#include "platform/typedinput.h"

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
    InputMessage(text);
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
    const auto value = TypedNumber(edit->text(), what);
    if (!value)
        edit->setFocus();
    return value;
}

std::optional<QDate> MoneyDateIn(QLineEdit *edit, const QString &what)
{
    const auto date = TypedDate(edit->text(), what);
    if (!date)
        edit->setFocus();
    return date;
}
