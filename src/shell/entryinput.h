#pragma once

#include <QDate>
#include <QString>
#include <optional>

class PanelStatusBar;
class QLineEdit;
struct EntryHeaderControls;

// The field checks of the entry pages and the prints that read them. Each tells the operator
// what is wrong in a message box and answers "no" (false or no value); the handler then ends
// before it writes anything.

void EntryMessage(const QString &text);

// The edit is not empty; else the message (which ends in "不能为空！").
bool Filled(QLineEdit *edit, const QString &messageWhenEmpty);
// The header's date, number and party are not empty, checked in that order; the number and the
// party are named in the page's own messages.
bool HeaderFilled(const EntryHeaderControls &header, const QString &numberMissing, const QString &partyMissing);
// The edit's text as a number / a date; `what` names the field in the message.
std::optional<double> NumberIn(QLineEdit *edit, const QString &what);
std::optional<QDate> DateIn(QLineEdit *edit, const QString &what);
// A total of a status bar panel as a number.
std::optional<double> NumberInPanel(const PanelStatusBar *bar, int panel, const QString &what);
