#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Dates as the program writes them: "yyyy-MM-dd".
QString DateText(const QDate &date);
// Reads a date typed by the operator: "2024-03-05", also "2024-3-5" or "2024/3/5".
// Anything else, or a day that does not exist, is no date.
std::optional<QDate> ParseDateText(const QString &text);
