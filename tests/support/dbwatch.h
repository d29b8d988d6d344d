#pragma once

#include <QStringList>

// Watches the program's connection (DemoDM->democnn) while it lives: the statements it runs
// and the rows they change, so a test can tell a set-based write from one statement per row and
// a write of what changes from a write of everything.
class DbWatch {
public:
    DbWatch();
    ~DbWatch();
    DbWatch(const DbWatch &) = delete;
    DbWatch &operator=(const DbWatch &) = delete;

    // The statements run so far whose text starts with prefix (case-blind, spaces folded).
    int statements(const QString &prefix) const;
    // Rows inserted, updated or deleted so far.
    int changes() const;
    // The statements so far that ran without the wait cursor showing.
    QStringList withoutWaitCursor() const { return m_withoutWaitCursor; }

private:
    int m_changesBefore;
    QStringList m_statements;
    QStringList m_withoutWaitCursor;

    friend int DbWatchTraced(unsigned, void *, void *, void *);
};
