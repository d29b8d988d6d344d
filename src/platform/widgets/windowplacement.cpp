#include "platform/widgets/windowplacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

QScreen *ScreenOf(QWidget *window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// The room a window manager's frame takes around a window. Before the window is first shown
// the frame is not known yet; a title bar's height is a fair guess then.
QSize FrameRoom(QWidget *window)
{
    const QSize frame = window->frameGeometry().size() - window->size();
    if (frame.width() > 0 || frame.height() > 0)
        return frame;
    return QSize(8, 8 + window->fontMetrics().height() + 8);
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

void CentreOnOwner(QWidget *window)
{
    if (!window)
        return;
    if (!window->testAttribute(Qt::WA_Resized) && window->layout())
        window->adjustSize();
    QScreen *screen = ScreenOf(window);
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center() : room.center();
    QRect frame(QPoint(0, 0), window->size() + FrameRoom(window));
    frame.moveCenter(centre);
    // Kept on the screen, its title bar above all, when the owner stands near an edge.
    frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())));
    frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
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

void ResizeWithinScreen(QWidget *window, const QSize &size)
{
    if (!window)
        return;
    QScreen *screen = ScreenOf(window);
    window->resize(screen ? size.boundedTo(screen->availableGeometry().size() - FrameRoom(window)) : size);
}
