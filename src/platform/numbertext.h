#pragma once

#include <QString>
#include <optional>

// The number an operator typed: "12", "-3.5", ".5", "1e3", with blanks around it. A text that
// is no number ("", "-", "1.2.3", "12元", "inf") gives nothing, so the caller can refuse it
// before anything is written.
std::optional<double> ParseNumberText(const QString &text);
