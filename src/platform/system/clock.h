#pragma once

#include <QDate>
#include <QDateTime>

// "Today" and "now" for the whole program. Tests fix the clock; the program never does.
namespace Clock {
QDateTime Now();
QDate Today();
void SetFixed(const QDateTime &moment); // an invalid moment returns to the system clock
} // namespace Clock
