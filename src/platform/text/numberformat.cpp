#include "platform/text/numberformat.h"

#include <cmath>

namespace {

bool isPatternChar(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',')
           || c == QLatin1Char('.');
}

QString groupThousands(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

} // namespace

QString FormatNumber(double value, const QString &format)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Only the first section counts: the program's formats have no negative section.
    const QString section = format.section(QLatin1Char(';'), 0, 0);
    int start = 0;
    while (start < section.size() && !isPatternChar(section.at(start)))
        ++start;
    int end = start;
    while (end < section.size() && isPatternChar(section.at(end)))
        ++end;
    if (start == end)
        return format.isEmpty() ? QString::number(value, 'g', 15) : format;
    const QString prefix = section.left(start);
    const QString pattern = section.mid(start, end - start);
    const QString suffix = section.mid(end);

    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    const int decimals = static_cast<int>(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));
    const int minDecimals = static_cast<int>(fraction.count(QLatin1Char('0')));
    const bool grouping = pattern.left(point < 0 ? pattern.size() : point).contains(QLatin1Char(','));

    // Scale, then take the scaled number at 15 significant digits before rounding, so that
    // 2.675 (stored as 2.67499999...) rounds up as the operator expects.
    const double scale = std::pow(10.0, decimals);
    const double scaled = QString::number(std::fabs(value) * scale, 'g', 15).toDouble();
    const double rounded = std::round(scaled) / scale;
    QString text = QString::number(rounded, 'f', decimals);
    // '#' places after the point are dropped when they are zero.
    if (decimals > minDecimals) {
        int keep = text.size();
        const int pointAt = text.indexOf(QLatin1Char('.'));
        while (keep > pointAt + 1 + minDecimals && text.at(keep - 1) == QLatin1Char('0'))
            --keep;
        if (keep == pointAt + 1)
            --keep;
        text.truncate(keep);
    }
    if (grouping) {
        const int pointAt = text.indexOf(QLatin1Char('.'));
        const QString whole = pointAt < 0 ? text : text.left(pointAt);
        text = groupThousands(whole) + (pointAt < 0 ? QString() : text.mid(pointAt));
    }
    const bool negative = value < 0 && rounded != 0.0;
    return prefix + (negative ? QStringLiteral("-") : QString()) + text + suffix;
}
