#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class DbConnection;

// The core tables: goods batches, stock, document headers and lines, money records and
// parties. Only the store writes them; the program's connection refuses any other writer.
const QStringList &CoreTables();

// The statements that make an empty database with every table of the program.
QString SchemaScript();

// The file open on this connection holds the tables every window reads (an empty file or the
// database of another program does not). Throws DbError when the file cannot be read.
bool HasProgramTables(DbConnection &connection);

// Makes a new database file with the schema and the super user ("001", 系统管理员, not
// restricted) with the given password, stored hashed. Refuses to overwrite a file.
bool CreateDatabase(const QString &path, const QByteArray &key, const QString &adminPassword,
                    QString *error = nullptr);

