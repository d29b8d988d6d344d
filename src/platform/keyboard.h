#pragma once

#include <functional>

class QWidget;

// Enter (Return or keypad Enter) on a control runs the handler instead of its own action:
// key handlers move the focus to the next field or press a button this way.
void OnEnterKey(QWidget *control, std::function<void()> handler);
// Shorthand: Enter on `from` moves the focus to `to`.
void EnterMovesFocus(QWidget *from, QWidget *to);

// Every edit that gets the focus from the keyboard or from code has its text selected, so
// typing replaces a preset such as "0" (a click still places the cursor). Installed once for
// the whole program.
void InstallSelectAllOnFocus();
