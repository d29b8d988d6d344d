#include "platform/text/money.h"
#include "platform/text/numbertext.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <limits>

class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    void roundToDecimals_data();
    void roundToDecimals();
    void roundProductToDecimals_data();
    void roundProductToDecimals();
    void amountToCapitals_data();
    void amountToCapitals();
    void numberTextsAsQtWritesThem_data();
    void numberTextsAsQtWritesThem();
    void numberTextsReadAsTheCLocaleReadsThem_data();
    void numberTextsReadAsTheCLocaleReadsThem();
};

void MoneyTest::roundToDecimals_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.125 half to even below") << 0.125 << 2 << 0.12;
    QTest::newRow("0.375 half to even above") << 0.375 << 2 << 0.38;
    QTest::newRow("0.625") << 0.625 << 2 << 0.62;
    QTest::newRow("12.345 stored above the half") << 12.345 << 2 << 12.35;
    QTest::newRow("2.675 stored below the half") << 2.675 << 2 << 2.67;
    QTest::newRow("-0.125") << -0.125 << 2 << -0.12;
    QTest::newRow("price times quantity") << 3.3 * 3 << 2 << 9.9;
    QTest::newRow("n = 0, 2.5 to even") << 2.5 << 0 << 2.0;
    QTest::newRow("n = 0, 3.5 to even") << 3.5 << 0 << 4.0;
    QTest::newRow("negative n rounds to whole") << 7.5 << -1 << 8.0;
    // As many decimals as a whole 64-bit number of the scaled value holds, and more: a double
    // has no digit left to round there, so the value stays as it is; only a value far below
    // one still has digits that far out.
    QTest::newRow("18 decimals") << 0.1 << 18 << 0.1;
    QTest::newRow("19 decimals") << 12.345 << 19 << 12.345;
    QTest::newRow("19 decimals, negative") << -12.345 << 19 << -12.345;
    QTest::newRow("19 decimals, a tiny half to even") << 2.5e-19 << 19 << 2e-19;
    QTest::newRow("25 decimals, below the last") << 4e-26 << 25 << 0.0;
    QTest::newRow("300 decimals") << 1234.5678 << 300 << 1234.5678;
    QTest::newRow("more decimals than any double holds") << 1e-300 << 100000 << 1e-300;
    QTest::newRow("largest double, 19 decimals") << std::numeric_limits<double>::max() << 19
                                                 << std::numeric_limits<double>::max();
    QTest::newRow("zero, no end of decimals") << 0.0 << std::numeric_limits<int>::max() << 0.0;
}

void MoneyTest::roundToDecimals()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(double, expected);
    QCOMPARE(RoundToDecimals(x, n), expected);
}

// The exact product of the two numbers as they are held: 1.2345 is held as 1.23449999999999993...,
// times 10 just below 12.345; 0.335 as 0.33500000000000001998..., times 3 just above 1.005;
// 0.0026 as 0.00259999999999999988..., times 25 = 0.06499999999999999701... although the double
// nearest to that product is 0.065000000000000002; 0.0025 times 6 likewise lies just above
// 0.015 while its nearest double lies below.
void MoneyTest::roundProductToDecimals_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("expected");
    QTest::newRow("just below the half cent") << 1.2345 << 10.0 << 12.34;
    QTest::newRow("just above the half cent") << 0.335 << 3.0 << 1.01;
    QTest::newRow("negative quantity") << 0.335 << -3.0 << -1.01;
    QTest::newRow("below, its double above") << 0.0026 << 25.0 << 0.06;
    QTest::newRow("above, its double below") << 0.0025 << 6.0 << 0.02;
    QTest::newRow("an exact half to even, up") << 5.125 << 3.0 << 15.38;
    QTest::newRow("an exact half to even, down") << 0.125 << 1.0 << 0.12;
    QTest::newRow("plain") << 12.5 << 2.0 << 25.0;
    QTest::newRow("zero") << 0.0 << 7.0 << 0.0;
    QTest::newRow("large") << 99999.99 << 100000.0 << 9999999000.0;
}

void MoneyTest::roundProductToDecimals()
{
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, expected);
    QCOMPARE(RoundProductToDecimals(price, quantity, 2), expected);
    // Past what a double holds the product is only rounded to a double.
    for (const int decimals : {19, 30, 400, std::numeric_limits<int>::max()})
        QCOMPARE(RoundProductToDecimals(price, quantity, decimals), price * quantity);
}

void MoneyTest::amountToCapitals_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expected");
    const char *const cases[][2] = {
        {"12.34", "壹拾贰元叁角肆分"},
        {"10", "壹拾元整"},
        {"10.5", "壹拾元伍角整"},
        {"10.05", "壹拾元零伍分"},
        {"100", "壹佰元整"},
        {"1003", "壹仟零叁元整"},
        {"1001.50", "壹仟零壹元伍角整"},
        {"2400.6", "贰仟肆佰元陆角整"},
        {"3000.07", "叁仟元零柒分"},
        {"20500", "贰万零伍佰元整"},
        {"100000", "壹拾万元整"},
        {"105000.3", "壹拾万零伍仟元叁角整"},
        {"10000000.01", "壹仟万元零壹分"},
        {"100000000", "壹亿元整"},
        {"100010000", "壹亿零壹万元整"},
        {"1234567.89", "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"},
        {"0", "元整"},
        {"0.5", "元伍角整"},
        {"0.05", "元零伍分"},
        {"12.30", "壹拾贰元叁角整"},
        {"", "整"},
        {"200005000", "贰亿零伍仟元整"},
        {"1000000", "壹佰万元整"},
        {"999999999.99", "玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        // Texts that are not the plain non-negative form still give the right capitals or,
        // when they are no amount at all or too large to write, nothing.
        {"1000000000", "壹拾亿元整"},
        {"1000010000", "壹拾亿零壹万元整"},
        {"123456789012", "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰元整"},
        {"1000000000000", ""},
        {"1e+10", "壹佰亿元整"},
        {"2.5E3", "贰仟伍佰元整"},
        {"12.345", "壹拾贰元叁角伍分"},
        {"0.125", "元壹角贰分"},
        {"-12.3", "负壹拾贰元叁角整"},
        {"-0.001", "元整"},
        {"+5", "伍元整"},
        {"1,234.50", "壹仟贰佰叁拾肆元伍角整"},
        {"007", "柒元整"},
        {".5", "元伍角整"},
        {"12.", "壹拾贰元整"},
        {"abc", ""},
        {".", ""},
        {"1.2.3", ""},
        {"12元", ""},
        {"nan", ""},
    };
    for (const auto &c : cases)
        QTest::newRow(c[0]) << QString::fromUtf8(c[0]) << QString::fromUtf8(c[1]);
}

void MoneyTest::amountToCapitals()
{
    QFETCH(QString, amount);
    QFETCH(QString, expected);
    QCOMPARE(AmountToCapitals(amount), expected);
}

void MoneyTest::numberTextsAsQtWritesThem_data()
{
    QTest::addColumn<double>("value");
    // Exact halves beyond the 15th digit or after the last place round away from zero in Qt, to
    // even in the standard library; an exponent and -0 are written Qt's way.
    const std::pair<const char *, double> cases[] = {
        {"amount", 12.5},
        {"cents", 3.33},
        {"negative", -10.25},
        {"half after the last place", 0.125},
        {"binary half", 2.675},
        {"scaled binary half", 267.49999999999997},
        {"half beyond 15 digits, rounds up", 74754.30517578125},
        {"half beyond 15 digits, even below", 931912.7744140625},
        {"whole half beyond 15 digits", 123456789012344.5},
        {"negative half beyond 15 digits", -37046.93994140625},
        {"15 digits", 123456789012345.0},
        {"16 digits", 1234567890123456.0},
        {"small with exponent", 0.00001},
        {"small without", 0.0001},
        {"large with exponent", 1e20},
        {"tiny", 5e-324},
        {"zero", 0.0},
        {"negative zero", -0.0},
    };
    for (const auto &[name, value] : cases)
        QTest::newRow(name) << value;
}

void MoneyTest::numberTextsAsQtWritesThem()
{
    QFETCH(double, value);
    QCOMPARE(Number15Text(value), QString::number(value, 'g', 15));
    QCOMPARE(RoundTo15Digits(value), QString::number(value, 'g', 15).toDouble());
    for (int decimals : {0, 2, 3})
        QCOMPARE(FixedNumberText(value, decimals), QString::number(value, 'f', decimals));
}

void MoneyTest::numberTextsReadAsTheCLocaleReadsThem_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : {"12", "-0.5", "1234.50", "0.1", "2.675", "007", "-0", "0.30000000000000004",
                             "9007199254740993", "123456789012345678901234", "1234567890123456789012345", "1e5", " 12 ",
                             "12.", ".5", "+3", "1,234.5", "-", "", "abc", "1.2.3", "--1", "1-2", "179769313486231570000" "0"
                             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                             "0000000000000000000000000000000000000000000000000000000000000"})
        QTest::newRow(text) << QString::fromLatin1(text);
    QTest::newRow("full-width digits") << QStringLiteral("１２");
}

// What the program read numbers with before it read plain decimals itself.
void MoneyTest::numberTextsReadAsTheCLocaleReadsThem()
{
    QFETCH(QString, text);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double expected = c.toDouble(text.trimmed(), &ok);
    const std::optional<double> read = ParseNumberText(text);
    QCOMPARE(read.has_value(), ok && !text.trimmed().isEmpty() && std::isfinite(expected));
    if (read)
        QCOMPARE(std::bit_cast<quint64>(*read), std::bit_cast<quint64>(expected));
}

QTEST_GUILESS_MAIN(MoneyTest)
#include "test_money.moc"
