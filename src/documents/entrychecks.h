#pragma once

#include <QDate>
#include <QString>
#include <optional>

class PanelStatusBar;
class QLineEdit;
struct LineControls;
struct LineValues;

// The checks of the entry handlers. Each tells the operator what is wrong in a message box and
// answers "no" (false or no value); the handler then ends before it writes anything.

void EntryMessage(const QString &text);

// The save of an entry page without a line.
inline const QString kNoLinesToSave = QStringLiteral("单据没有明细，不能保存！");

// The edit is not empty; else the message (which ends in "不能为空！").
bool Filled(QLineEdit *edit, const QString &messageWhenEmpty);
// The edit's text as a number / a date; `what` names the field in the message.
std::optional<double> NumberIn(QLineEdit *edit, const QString &what);
std::optional<QDate> DateIn(QLineEdit *edit, const QString &what);
// A total of a status bar panel as a number.
std::optional<double> NumberInPanel(const PanelStatusBar *bar, int panel, const QString &what);

// The document date and the line's price, quantity and amount, each checked in that order.
std::optional<LineValues> ReadLineValues(QLineEdit *date, const LineControls &line);
