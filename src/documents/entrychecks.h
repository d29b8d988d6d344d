#pragma once

#include "shell/entryinput.h"

#include <QDate>
#include <QString>
#include <optional>

class PanelStatusBar;
class QLineEdit;
struct LineControls;
struct LineValues;

// The checks of the entry handlers (beside the field checks of shell/entryinput.h). Each tells
// the operator what is wrong in a message box and answers "no" (false or no value); the handler
// then ends before it writes anything.

// The save of an entry page without a line.
inline const QString kNoLinesToSave = QStringLiteral("单据没有明细，不能保存！");

// The document date and the line's price, quantity and amount, each checked in that order.
std::optional<LineValues> ReadLineValues(QLineEdit *date, const LineControls &line);
