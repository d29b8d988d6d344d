#pragma once

#include <QString>

// x rounded to n decimals, halves to the even neighbour (0.125 -> 0.12, 0.375 -> 0.38), the
// product x * 10^n taken in extended precision so that 12.345 (stored just above the half)
// gives 12.35 and 2.675 (just below) gives 2.67. n <= 0 rounds to a whole number.
double RoundToDecimals(double x, int n);

// The amount of price x quantity: their exact product rounded to n decimals by the same rule
// (1.2345 x 10 -> 12.34, 0.335 x 3 -> 1.01), never the product first rounded to a double.
double RoundProductToDecimals(double price, double quantity, int n);

// The amount written in Chinese capital numerals for printed vouchers:
// "12.34" -> "壹拾贰元叁角肆分", "10" -> "壹拾元整", "0" -> "元整", "" -> "整".
// amountText is the decimal text of a non-negative amount: digits, optionally "." and one or
// two decimals. Callers put "负" before the capitals of a negative total's absolute value.
// Texts outside that form are still read where they are a plain number: a sign ("-" gives a
// leading "负"), thousands separators, an exponent or more than two decimals (rounded to fen
// as RoundToDecimals does). Amounts up to 999,999,999,999.99 are written; a text that is not
// a number, or a larger amount, gives an empty text so that a voucher never shows a wrong sum.
QString AmountToCapitals(const QString &amountText);
