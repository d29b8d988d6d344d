#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <vector>

class DbConnection;
class Query;
struct sqlite3_stmt;

// One statement prepared once and run many times with new parameter values: the same insert
// for every row of a long build costs its parsing once. Parameters are named (":name") as in
// Query; every parameter must be given before the first run, and keeps its value until set
// again. Throws DbError when the database refuses the statement.
//
// A loop over tens of thousands of rows looks each parameter up once (position) and binds by
// position: a lookup by name and a QVariant per value cost more than the insert itself.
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

    // The position of a named parameter. Throws DbError when the statement has none.
    int position(const QString &name) const;
    // By position: a value as setValue takes it, a text ("" for a null one), a number, null.
    void setValue(int position, const QVariant &value);
    void setText(int position, QStringView text);
    void setFloat(int position, double value);
    void setInt(int position, qint64 value);
    void setNull(int position);
    // The text of a column of the current row of `rows`, as Query::textAt reads it; a stored
    // text goes over as its bytes, without a QString or a copy on the way. Such a value holds
    // for the next run only (it is the row's own bytes, which `rows` may let go afterwards):
    // set it again for every run.
    void setText(int position, const Query &rows, int column);

    // Runs the statement; returns the rows it changed.
    int execute();

private:
    void bound(int position, int rc);
    void bindUtf8(int position, QByteArrayView utf8);

    DbConnection *m_connection;
    QString m_sql;
    sqlite3_stmt *m_stmt = nullptr;
    // A statement has a handful of parameters: comparing names finds one for less than hashing
    // the name costs.
    QList<std::pair<QString, int>> m_positions;
    int positionOf(const QString &key) const;
    int m_unbound = 0;
    std::vector<bool> m_bound; // by position, 0 unused
    QByteArray m_utf8;         // reused for each text converted
    std::vector<int> m_held;   // positions bound to bytes of a query's row, let go after a run
    void releaseHeld();
};
