#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

// One encrypted database file. Opening never creates a file: the database must exist.
class DbConnection {
public:
    enum class OpenResult { Ok, Missing, NotADatabase, Failed };

    DbConnection() = default;
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    // Opens an existing file with its key. NotADatabase covers a wrong key as well as a
    // file that is no database at all: the encrypted format cannot tell them apart.
    OpenResult open(const QString &path, const QByteArray &key);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    QString lastError() const { return m_lastError; }

    // Creates a new encrypted file and runs the given script in it. Refuses an existing file.
    static bool create(const QString &path, const QByteArray &key, const QString &script,
                       QString *error = nullptr);

    // Runs statements without parameters (schema scripts, savepoints).
    void exec(const QString &sql);

    sqlite3 *handle() const { return m_db; }

private:
    static void installFunctions(sqlite3 *db);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_lastError;
};
