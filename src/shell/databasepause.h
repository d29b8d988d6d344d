#pragma once

#include "platform/database/dbconnection.h"

#include <QList>
#include <QPointer>
#include <QVariant>

class Query;
class TDemoDM;

// Closes the shared connection while the database file itself is copied, then opens it again
// and runs every query that was open once more, on the same record where it still exists, so
// that the grids show what the file holds now instead of going blank.
class DatabasePause {
public:
    explicit DatabasePause(TDemoDM *dm);
    ~DatabasePause(); // resumes, when resume() has not been called
    DatabasePause(const DatabasePause &) = delete;
    DatabasePause &operator=(const DatabasePause &) = delete;

    // Reconnects and refreshes the queries; only the first call does anything.
    DbConnection::OpenResult resume();

private:
    struct OpenQuery {
        QPointer<Query> query;
        int row;
        QVariant iid;
    };
    TDemoDM *m_dm;
    QList<OpenQuery> m_open;
    bool m_resumed = false;
    DbConnection::OpenResult m_result = DbConnection::OpenResult::Ok;
};
