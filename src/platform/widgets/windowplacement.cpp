#include "platform/widgets/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

QScreen *ScreenOf(QWidget *window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

} // namespace

void CentreOnScreen(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = ScreenOf(window);
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void WidenWithinScreen(QWidget *window, int width)
{
    if (!window)
        return;
    QScreen *screen = ScreenOf(window);
    const int frame = window->frameGeometry().width() - window->width();
    if (screen)
        width = std::min(width, screen->availableGeometry().width() - frame);
    if (width > window->width())
        window->resize(width, window->height());
}
