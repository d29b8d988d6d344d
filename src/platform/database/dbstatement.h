#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class DbConnection;
struct sqlite3_stmt;

// One statement prepared once and run many times with new parameter values: the same insert
// for every row of a long build costs its parsing once. Parameters are named (":name") as in
// Query; every parameter must be given before the first run, and keeps its value until set
// again. Throws DbError when the database refuses the statement.
class DbStatement {
public:
    DbStatement(DbConnection *connection, const QString &sql);
    ~DbStatement();
    DbStatement(const DbStatement &) = delete;
    DbStatement &operator=(const DbStatement &) = delete;

    // A value as Query takes it (dates as "yyyy-MM-dd", yes/no as 0/1, a null variant as null).
    void setValue(const QString &name, const QVariant &value);
    // As Query names them, so one binding serves both.
    void setText(const QString &name, const QString &value) { setValue(name, value); }
    void setFloat(const QString &name, double value) { setValue(name, value); }
    // Runs the statement; returns the rows it changed.
    int execute();

private:
    DbConnection *m_connection;
    QString m_sql;
    sqlite3_stmt *m_stmt = nullptr;
    // A statement has a handful of parameters: comparing names finds one for less than hashing
    // the name costs, which a long build does for every value of every row.
    QList<std::pair<QString, int>> m_positions;
    int positionOf(const QString &key) const;
    int m_unbound = 0;
    QHash<int, bool> m_bound;
};
