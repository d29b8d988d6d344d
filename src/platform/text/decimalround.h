#pragma once

// x rounded to n decimals: the product x * 10^n is formed in extended precision (exact for a
// double times a small power of ten) and rounded to the nearest integer, halves to even.
// Where x * 10^n is too large to have a fraction in extended precision (2^63 and above: at 19
// decimals and more, every x from 1 on), x has no digit to round there and is returned as it
// is; so are infinity and NaN. A negative n rounds to whole numbers.
double RoundHalfEven(double x, int n);

// The exact product a * b rounded to n decimals by the same rule: the product is never rounded
// to a double first, so a product that lies just below a half (1.2345 * 10) and one just above
// (0.335 * 3) are told apart however the double nearest to them falls. Exact for n up to 2.
double RoundProductHalfEven(double a, double b, int n);
