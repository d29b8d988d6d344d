#pragma once

#include <functional>

class QWidget;

// Runs the handler each time the keyboard focus moves from the control to another control of
// its window: the moment an operator leaves a field, when a name typed there fills in its
// pinyin initials. A context menu or a switch to another window is no leaving.
void OnFocusLeave(QWidget *control, std::function<void()> handler);
