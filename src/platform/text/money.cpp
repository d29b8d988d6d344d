#include "platform/text/money.h"

#include "platform/text/decimalround.h"

#include <QRegularExpression>
#include <cmath>

double RoundToDecimals(double x, int n)
{
    return RoundHalfEven(x, n);
}

double RoundProductToDecimals(double price, double quantity, int n)
{
    return RoundProductHalfEven(price, quantity, n);
}

namespace {

// Twelve integer digits reach 仟亿; beyond that the units would need 万亿 and a pharmacy never
// gets there.
constexpr int kMaxIntegerDigits = 12;

QString CapitalDigit(QChar digit)
{
    static const QString numerals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    return numerals.at(digit.digitValue());
}

// Unit of an integer digit with p digits to its right.
QString IntegerPlaceUnit(int p)
{
    if (p == 0)
        return QStringLiteral("元");
    if (p == 4)
        return QStringLiteral("万");
    if (p == 8)
        return QStringLiteral("亿");
    switch (p % 4) {
    case 1:
        return QStringLiteral("拾");
    case 2:
        return QStringLiteral("佰");
    default:
        return QStringLiteral("仟");
    }
}

QString DecimalPlaceUnit(int q)
{
    return q == 1 ? QStringLiteral("角") : QStringLiteral("分");
}

// The capitals of a canonical amount: integer digits without leading zeros ("0" for none)
// and at most two decimal digits.
QString capitalsOf(const QString &integerDigits, const QString &decimalDigits)
{
    QString r;
    bool zero = false;
    const int count = integerDigits.size();
    for (int i = 0; i < count; ++i) {
        const QChar d = integerDigits.at(i);
        const int p = count - 1 - i;
        if (d == QLatin1Char('0')) {
            zero = true;
            // A group of four whose own digits are all zero gets no unit: 1,0000,0001 is
            // 壹亿零壹元, not 壹亿万零壹元. The digits of the group lie at p .. p+3.
            if (p == 4 || p == 8) {
                const QString group = integerDigits.mid(qMax(0, i - 3), i - qMax(0, i - 3) + 1);
                if (group.count(QLatin1Char('0')) != group.size())
                    r += IntegerPlaceUnit(p);
            }
            if (p == 0)
                r += IntegerPlaceUnit(0);
        } else {
            if (zero)
                r += QStringLiteral("零");
            r += CapitalDigit(d) + IntegerPlaceUnit(p);
            zero = false;
        }
    }
    for (int q = 1; q <= decimalDigits.size(); ++q) {
        const QChar d = decimalDigits.at(q - 1);
        if (d == QLatin1Char('0')) {
            zero = true;
        } else {
            // A 角 digit never gets a 零 before it: 10.5 is 壹拾元伍角.
            if (zero && q != 1)
                r += QStringLiteral("零");
            r += CapitalDigit(d) + DecimalPlaceUnit(q);
            zero = false;
        }
    }
    if (!r.contains(QStringLiteral("分")))
        r += QStringLiteral("整");
    return r;
}

} // namespace

QString AmountToCapitals(const QString &amountText)
{
    if (amountText.isEmpty())
        return QStringLiteral("整");

    static const QRegularExpression canonical(QStringLiteral("^(\\d*)(?:\\.(\\d{0,2}))?$"));
    QString text = amountText.trimmed();
    text.remove(QLatin1Char(','));
    const QRegularExpressionMatch m = canonical.match(text);
    if (m.hasMatch() && !text.isEmpty() && text != QStringLiteral(".")) {
        QString integerDigits = m.captured(1);
        while (integerDigits.size() > 1 && integerDigits.startsWith(QLatin1Char('0')))
            integerDigits.remove(0, 1);
        if (integerDigits.isEmpty())
            integerDigits = QStringLiteral("0");
        if (integerDigits.size() > kMaxIntegerDigits)
            return QString();
        return capitalsOf(integerDigits, m.captured(2));
    }

    // Anything else that is a plain number: a sign, an exponent or more decimals. Round to
    // fen and write the canonical form.
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QString();
    const double rounded = RoundToDecimals(std::fabs(value), 2);
    const QString capitals = AmountToCapitals(QString::number(rounded, 'f', 2));
    if (capitals.isEmpty() || value >= 0 || rounded == 0)
        return capitals;
    return QStringLiteral("负") + capitals;
}
