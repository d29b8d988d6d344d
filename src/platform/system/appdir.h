#pragma once

#include <QString>

// The application folder: the folder of the running program, where its database, settings
// file, templates and backups live. Tests point it at a temporary folder.
namespace AppDir {
QString Path();                       // without a trailing slash
QString File(const QString &name);    // Path() + "/" + name
QString ExecutableBaseName();         // the program's file name without its extension
void Override(const QString &folder, const QString &baseName = QString()); // empty restores
} // namespace AppDir
