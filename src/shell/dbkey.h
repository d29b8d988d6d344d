#pragma once

#include <QByteArray>
#include <QString>

// The key of the database file: the environment variable QUINTARA_DB_KEY when it is set,
// else the program's default. It is never written to the settings file, a log or a message.
QByteArray DatabaseKey();
// The database file beside the program.
QString DatabasePath();
