#include "platform/system/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

struct DesktopState {
    bool recording = false;
    QStringList opened;
};

DesktopState &state()
{
    static DesktopState s;
    return s;
}

void open(const QString &path)
{
    DesktopState &s = state();
    if (s.recording) {
        s.opened << path;
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

namespace Desktop {

void OpenFolder(const QString &folder)
{
    open(folder);
}

void OpenFile(const QString &file)
{
    open(file);
}

void StartRecording()
{
    state().recording = true;
    state().opened.clear();
}

void StopRecording()
{
    state().recording = false;
}

QStringList Opened()
{
    return state().opened;
}

} // namespace Desktop
