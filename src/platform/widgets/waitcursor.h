#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

// The hourglass for the life of a scope: a long step shows it and every way out restores the
// cursor. A program without a GUI application (a command-line tool, a GUI-less test) has no
// cursor: setting one there writes into a QCoreApplication as if it were a QGuiApplication,
// so the scope then does nothing, and it restores only a cursor it set itself.
class WaitCursor {
public:
    WaitCursor() : set_(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (set_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (set_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    const bool set_;
};
