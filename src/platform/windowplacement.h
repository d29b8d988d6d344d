#pragma once

class QWidget;

// Puts a window in the middle of the screen it is on (dialogs otherwise centre on their owner).
void CentreOnScreen(QWidget *window);
