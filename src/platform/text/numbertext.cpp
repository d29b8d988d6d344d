#include "platform/text/numbertext.h"

#include <QLocale>
#include <cmath>

std::optional<double> ParseNumberText(const QString &text)
{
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
    return QString::number(value, 'g', 15);
}
