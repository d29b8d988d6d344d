#pragma once

#include <QString>
#include <QStringList>

// Opening folders and files with the desktop's own programs. Tests record instead of opening.
namespace Desktop {
// Each answers whether the desktop opened the path: false when it found no program for it (none
// installed) or the path is not there, so the caller can tell the operator instead of leaving
// him waiting for a window that never comes.
bool OpenFolder(const QString &folder);
bool OpenFile(const QString &file);

// From now on what is asked to be opened is recorded, not opened, and each open answers
// `opens`.
void StartRecording(bool opens = true);
void StopRecording();
QStringList Opened(); // what was asked to be opened, in order
} // namespace Desktop
