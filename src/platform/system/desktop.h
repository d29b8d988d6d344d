#pragma once

#include <QString>
#include <QStringList>

// Opening folders and files with the desktop's own programs. Tests record instead of opening.
namespace Desktop {
void OpenFolder(const QString &folder);
void OpenFile(const QString &file);

void StartRecording();
void StopRecording();
QStringList Opened(); // what was asked to be opened, in order
} // namespace Desktop
