#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include "platform/database/dbwriteguard.h"

// A fresh application folder for one test: a new database from the schema (super user 001,
// password "admin"), no settings file, the clock fixed, and the program's globals
// (GlobalSettings, DemoDM connected) made for it. Everything is undone when it goes.
class TestAppFolder {
public:
    explicit TestAppFolder(const QDateTime &now = QDateTime(QDate(2024, 3, 15), QTime(10, 30)),
                           bool withGlobals = true);
    ~TestAppFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;
    QString databasePath() const;
    QString iniPath() const;

    // Runs a statement on DemoDM's connection and returns the first column of every row.
    QStringList column(const QString &sql) const;
    // Runs a statement and returns the first column of the first row as text ("" when none).
    QString scalar(const QString &sql) const;
    // Runs statements as another writer of the file would (the core tables' guard lets them
    // through); catalogue rows they write get their pinyin key, as the store writes it.
    void exec(const QString &sql) const;

    static const QString kAdminPassword;

private:
    QTemporaryDir m_dir;
    bool m_globals;
};

// Rows a test lays out with statements of its own, as another writer of the file would: while
// one lives, the guard of the core tables lets the program's connection write them.
class OtherWriterScope {
public:
    OtherWriterScope();

private:
    DbWriteGuard::Scope m_scope;
};
