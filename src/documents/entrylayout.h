#pragma once

#include "platform/gridcolumn.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;

// Pieces of the two entry tabs' layout.

// A hint for the operator among the fields, red unless asked otherwise.
QLabel *NewHintLabel(const QString &text, bool red = true);
// The columns of the entry grids over the scratch lines; only the amount title differs.
QList<GridColumn> EntryGridColumns(const QString &amountTitle);
// Enter on the focused button clicks it, as a click would.
void PressOnEnter(QPushButton *button);
