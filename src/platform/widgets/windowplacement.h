#pragma once

class QSize;
class QWidget;

// Puts a window in the middle of the screen it is on.
void CentreOnScreen(QWidget *window);

// Puts a dialog in the middle of the window it belongs to, or of the screen when it belongs to
// none, and keeps it on the screen. A window not yet laid out takes its natural size first,
// so it is centred at the size it shows with.
void CentreOnOwner(QWidget *window);

// Widens a window to the width given, as far as the screen it is on allows (a frame's room
// kept); a window already wider keeps its width.
void WidenWithinScreen(QWidget *window, int width);

// Gives a window the size asked for, made smaller where the screen it is on is smaller (a
// frame's room kept), so no part of it lies off a small screen.
void ResizeWithinScreen(QWidget *window, const QSize &size);
