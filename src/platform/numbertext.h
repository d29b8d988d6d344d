#pragma once

#include <QString>
#include <optional>

// Reads a number typed by the operator: digits with an optional sign, decimal point and
// exponent ("95", "-3", "2.5", ".5", "1e3"), blanks around it ignored. An empty text, "." alone,
// letters, thousands separators and infinities are no number.
std::optional<double> ParseNumberText(const QString &text);
