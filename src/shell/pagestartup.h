#pragma once

#include <functional>

class QDate;
class QLineEdit;
class QRadioButton;

// Steps the pages share when a run starts (Page::startUp).

// The operator who logged in works with the sales side only.
bool RestrictedOperator();

// Checks a radio button and runs its click handler once: through the toggle when the button
// was not yet checked, directly when it already was.
void CheckAndRun(QRadioButton *button, const std::function<void()> &handler);

// A date range's two edits as "yyyy-MM-dd".
void SetDateRange(QLineEdit *from, QLineEdit *to, const QDate &first, const QDate &last);
// The range of the last 30 days up to today, where most lists start.
void SetLast30Days(QLineEdit *from, QLineEdit *to);
