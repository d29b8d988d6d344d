#pragma once

// x rounded to n decimals: the product x * 10^n is formed in extended precision (exact for a
// double times a power of ten that fits) and rounded to the nearest integer, halves to even.
double RoundHalfEven(double x, int n);
