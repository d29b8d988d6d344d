#include "platform/text/numbertext.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// A plain decimal ("12", "-0.5", "1234.50"), read without a locale: a report reads tens of
// thousands of amounts. Both readings round to the nearest double.
std::optional<double> PlainDecimal(const QString &text)
{
    constexpr qsizetype kLongest = 24;
    const qsizetype n = text.size();
    if (n == 0 || n > kLongest)
        return std::nullopt;
    char latin[kLongest];
    qsizetype i = 0;
    bool point = false, digitBeforePoint = false, digitAfterPoint = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') {
            (point ? digitAfterPoint : digitBeforePoint) = true;
        } else if (u == '-' && i == 0) {
        } else if (u == '.' && !point && digitBeforePoint) {
            point = true;
        } else {
            return std::nullopt;
        }
        latin[i++] = char(u);
    }
    if (!digitBeforePoint || (point && !digitAfterPoint))
        return std::nullopt;
    double value = 0;
    const std::from_chars_result read = std::from_chars(latin, latin + n, value);
    if (read.ec != std::errc() || read.ptr != latin + n || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ParseNumberText(const QString &text)
{
    if (const std::optional<double> plain = PlainDecimal(text))
        return plain;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The point is the decimal separator; a group separator makes the text no number.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString GeneralNumberText(double value)
{
    // -0 would read "-0" and 0 is what the operator expects to see.
    if (value == 0.0)
        return QStringLiteral("0");
    return Number15Text(value);
}

namespace {

// True when the digits of `value` beyond the 15th may be an exact half: rounded to 17 digits
// they read "50". Qt rounds a half away from zero, std::to_chars to even; the rest both round
// alike, to the nearest.
bool MayBeHalf(double value)
{
    char text[40];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16);
    // d.dddddddddddddddde±x: the 16th and 17th significant digits stand at 16 and 17.
    const size_t sign = value < 0 ? 1 : 0;
    return written.ec != std::errc() || (text[sign + 16] == '5' && text[sign + 17] == '0');
}

// The 15 significant digits, when they can be had without Qt.
std::optional<std::pair<std::array<char, 32>, size_t>> Digits15(double value)
{
    if (value == 0.0 || !std::isfinite(value) || MayBeHalf(value))
        return std::nullopt;
    std::array<char, 32> text;
    const std::to_chars_result written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 15);
    if (written.ec != std::errc())
        return std::nullopt;
    return std::pair{text, size_t(written.ptr - text.data())};
}

} // namespace

QString Number15Text(double value)
{
    const auto digits = Digits15(value);
    // Qt writes an exponent in a form of its own.
    if (!digits || std::find(digits->first.data(), digits->first.data() + digits->second, 'e')
                       != digits->first.data() + digits->second)
        return QString::number(value, 'g', 15);
    return QString::fromLatin1(digits->first.data(), qsizetype(digits->second));
}

double RoundTo15Digits(double value)
{
    const auto digits = Digits15(value);
    double result = value;
    if (!digits || std::from_chars(digits->first.data(), digits->first.data() + digits->second, result).ec != std::errc())
        return QString::number(value, 'g', 15).toDouble();
    return result;
}

QString FixedNumberText(double value, int decimals)
{
    // Under 2^53 units of the last place the digits are plain; Qt writes negative numbers its own
    // way and rounds an exact half after the last place away from zero (to_chars to even): a
    // value whose next two places read "50" may be one.
    if (!(value > 0) || !std::isfinite(value) || decimals < 0 || decimals > 15
        || value * std::pow(10.0, decimals) >= 9007199254740992.0)
        return QString::number(value, 'f', decimals);
    char text[48];
    const std::to_chars_result beyond =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals + 2);
    if (beyond.ec != std::errc() || (beyond.ptr[-2] == '5' && beyond.ptr[-1] == '0'))
        return QString::number(value, 'f', decimals);
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return QString::number(value, 'f', decimals);
    return QString::fromLatin1(text, written.ptr - text);
}
