#include "platform/system/desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// How long the opener may take to find no program. Having found one it either hands the path
// on and ends, or (on a desktop without an opener of its own) runs the program itself until it
// is closed: still running after this time means it found one.
constexpr int kVerdictMilliseconds = 2000;

struct DesktopState {
    bool recording = false;
    bool opens = true;
    QStringList opened;
};

DesktopState &state()
{
    static DesktopState s;
    return s;
}

// QDesktopServices hands the path to xdg-open and reports only that it started; xdg-open's exit
// code says whether a program was found.
bool openWithOpener(const QString &opener, const QString &path)
{
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({path});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->waitForFinished(kVerdictMilliseconds)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // The program it found runs under it: both are left to end when the operator closes it.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

bool open(const QString &path)
{
    DesktopState &s = state();
    if (s.recording) {
        s.opened << path;
        return s.opens;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return openWithOpener(opener, path);
}

} // namespace

namespace Desktop {

bool OpenFolder(const QString &folder)
{
    return open(folder);
}

bool OpenFile(const QString &file)
{
    return open(file);
}

void StartRecording(bool opens)
{
    state().recording = true;
    state().opens = opens;
    state().opened.clear();
}

void StopRecording()
{
    state().recording = false;
    state().opens = true;
}

QStringList Opened()
{
    return state().opened;
}

} // namespace Desktop
