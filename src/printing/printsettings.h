#pragma once

#include <QString>
#include <optional>

// Settings that every voucher print reads, checked before anything is written: a print never
// stops halfway over a setting that cannot be read.

// The lines per voucher, strdyhs. A text that is not a whole number is refused with a message
// (nullopt). A value of 0 or less puts every line on a voucher of its own.
std::optional<int> LinesPerVoucher();

// The format of unit prices: "0.00" when s_xsw is 2, else "0.000". An empty s_xsw is set to
// "2" first (saved with the settings' next save); a text that is not a number is refused with
// a message (nullopt).
std::optional<QString> UnitPriceFormat();

// The same pattern without a word to the operator, for the templates' "price" format: a setting
// that is empty or no number prints two decimals.
QString UnitPricePattern();
