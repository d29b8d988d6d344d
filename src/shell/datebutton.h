#pragma once

class PickerButton;
class QLineEdit;
class QWidget;

// What every ">>>" button beside a date edit does: opens the calendar (on today, whatever the
// edit holds) with the edit's window as owner; when a day is chosen, writes it into the edit as
// "yyyy-MM-dd" and, when focusAfter is given, moves the focus there (the end of a date range,
// the next field). Whatever the result, the button is hidden again. True when a day was chosen.
bool PickDateIntoEdit(QLineEdit *edit, QWidget *pickerButton, QWidget *focusAfter = nullptr);

// Wires a ">>>" button to PickDateIntoEdit for its own edit.
void ConnectDateButton(PickerButton *button, QWidget *focusAfter = nullptr);
