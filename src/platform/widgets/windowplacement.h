#pragma once

class QWidget;

// Puts a window in the middle of the screen it is on (dialogs otherwise centre on their owner).
void CentreOnScreen(QWidget *window);

// Widens a window to the width given, as far as the screen it is on allows (a frame's room
// kept); a window already wider keeps its width.
void WidenWithinScreen(QWidget *window, int width);
