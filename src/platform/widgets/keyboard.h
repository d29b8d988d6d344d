#pragma once

#include <QList>
#include <functional>

class QAbstractButton;
class QWidget;

// Enter (Return or keypad Enter) on a control runs the handler instead of its own action:
// key handlers move the focus to the next field or press a button this way.
void OnEnterKey(QWidget *control, std::function<void()> handler);
// Shorthand: Enter on `from` moves the focus to `to`.
void EnterMovesFocus(QWidget *from, QWidget *to);

// The Enter chain of a small entry dialog: Enter in a field moves the focus to the next field
// that takes input (shown, enabled, not read-only); in the last one it presses the dialog's
// save button, as on the entry pages.
void EnterWalksFields(const QList<QWidget *> &fields, QAbstractButton *save);

// Enter (Return or keypad Enter) presses the push button that has the focus anywhere in the
// window, as Space does. Dialogs do this themselves (their buttons are auto-default); outside
// a dialog a push button leaves Enter alone. Only an Enter that no control took for itself
// (an Enter chain, a grid, an edit's own handler) reaches the window, and a key held down
// presses once.
void EnterPressesFocusedButtons(QWidget *window);

// Gives the keyboard focus to the first field of the area in its tab order that takes input
// (an edit, a combo box or a spin box, shown, enabled, not read-only), else to the first
// control that takes the focus at all; nothing when there is none. A page that has just become
// current starts where its Enter chain starts, so typing never goes nowhere.
void FocusFirstField(QWidget *area);

// Every edit that gets the focus from the keyboard or from code has its text selected, so
// typing replaces a preset such as "0" (a click still places the cursor). Installed once for
// the whole program.
void InstallSelectAllOnFocus();
