/*
 * Checks typed input before it is used. Each one reads or tests a value and, on refusal, shows a
 * message and, where there is an edit, gives that edit the focus. Callers stop on nullopt or
 * false.
 */
#include "masterdata/editchecks.h"

#include "platform/text/datetext.h"
#include "platform/widgets/messages.h"
#include "platform/text/numbertext.h"
#include "platform/widgets/typedinput.h"
#include "store/goodsbatch.h"
#include "store/storetext.h"

#include <QLineEdit>

std::optional<double> ReadNumberEdit(QLineEdit *edit, const QString &fieldName)
{
    const QString text = edit->text();
    // Spaces alone count as empty, so "  " gets the empty-field message rather than the
    // not-a-number one.
    if (text.trimmed().isEmpty()) {
        ShowMessage(fieldName + QStringLiteral("不能为空！"));
        edit->setFocus();
        return std::nullopt;
    }
    // The untrimmed text is parsed and quoted in the message.
    const std::optional<double> value = ParseNumberText(text);
    if (!value) {
        ShowMessage(NotANumberText(fieldName, text));
        edit->setFocus();
    }
    return value;
}

bool ReadDateFilter(QLineEdit *edit, std::optional<QDate> *date)
{
    // Reset first, so an empty edit or a refused text leaves no earlier date behind.
    date->reset();
    // Unlike ReadNumberEdit, spaces alone are not empty here and go on to the date parser.
    if (edit->text().isEmpty())
        return true;
    *date = ParseDateText(edit->text());
    if (*date)
        return true;
    ShowMessage(BadDateMessage());
    edit->setFocus();
    return false;
}

QString BadDateMessage()
{
    return QStringLiteral("日期格式不正确，请按“年-月-日”输入，例如 2024-03-05！");
}

bool TypedGoodsKeyFits(const GoodsKey &key)
{
    const QString tooLong = TooLongGoodsKeyText(key);
    // An empty answer means every key text fits.
    if (tooLong.isEmpty())
        return true;
    InputMessage(tooLong + kShortenTheText);
    return false;
}

bool TypedTextsFit(const std::function<void()> &storeCheck)
{
    // Only TextRefused is caught; any other exception the check throws reaches the caller.
    try {
        storeCheck();
        return true;
    } catch (const TextRefused &refused) {
        InputMessage(refused.message());
        return false;
    }
}
