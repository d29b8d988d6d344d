#pragma once

#include <QString>
#include <optional>

// Number text as the operator types it and as the program writes it back.

// A number typed into an edit: "12", "-3.5", ".5", "1e3", blanks around it allowed. Anything
// else ("1.2.3", a lone "-", "", "1,5", "inf") is no number.
std::optional<double> ParseNumberText(const QString &text);

// A number in general format: no thousands separators, up to 15 significant digits, no
// trailing zeros ("12.5", "0", "-3").
QString GeneralNumberText(double value);
// What QString::number gives, for a fraction of its cost where the result is plain (a statement
// writes numbers for every one of its rows), through Qt where it is not:
// QString::number(value, 'g', 15);
QString Number15Text(double value);
// QString::number(value, 'g', 15).toDouble(): the value at 15 significant digits;
double RoundTo15Digits(double value);
// QString::number(value, 'f', decimals).
QString FixedNumberText(double value, int decimals);
