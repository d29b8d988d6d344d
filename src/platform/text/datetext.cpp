#include "platform/text/datetext.h"

#include <QRegularExpression>

QString DateText(const QDate &date)
{
    // A statement writes a date for every one of its rows: the usual years are put together
    // digit by digit, which costs a fraction of reading the format.
    const int year = date.year();
    if (!date.isValid() || year < 1 || year > 9999)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    const int month = date.month(), day = date.day();
    const char text[10] = {char('0' + year / 1000),      char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                           char('0' + year % 10),        '-',
                           char('0' + month / 10),       char('0' + month % 10),      '-',
                           char('0' + day / 10),         char('0' + day % 10)};
    return QString::fromLatin1(text, 10);
}

std::optional<QDate> ParseDateText(const QString &text)
{
    // The stored form, read for every row of a long list, needs no pattern.
    const auto digit = [&text](int i) { return text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); };
    if (text.size() == 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-') && digit(0) && digit(1)
        && digit(2) && digit(3) && digit(5) && digit(6) && digit(8) && digit(9)) {
        const auto number = [&text](int from, int length) {
            int value = 0;
            for (int i = from; i < from + length; ++i)
                value = value * 10 + (text.at(i).unicode() - '0');
            return value;
        };
        const QDate date(number(0, 4), number(5, 2), number(8, 2));
        if (!date.isValid())
            return std::nullopt;
        return date;
    }
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})\\s*$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}
