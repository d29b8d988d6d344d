#pragma once

// For the store's own files only: outside src/store (and the tests' fixtures, which lay out
// rows as another writer would) nothing includes this header (tools/check_layers.sh).

#include "platform/database/dbtransaction.h"
#include "platform/database/dbwriteguard.h"
#include "shell/datachanges.h"

#include <QString>
#include <QVariant>
#include <memory>

class DbStatement;

// The write scope of the core tables: while one lives, the program's connection lets
// statements write goods, stock, documents, money and parties. Every write of the store runs
// inside one; nothing else opens it.
class StoreScope {
public:
    StoreScope();

private:
    DbWriteGuard::Scope m_scope;
};

// One operation of the store: the write scope and a transaction. commit() keeps the writes and,
// for the outermost operation, announces `changes` (with those of the operations nested in it)
// through Store::changed; going out of scope without commit undoes them and announces nothing.
class StoreWrite {
public:
    explicit StoreWrite(DataChanges changes);
    ~StoreWrite();
    StoreWrite(const StoreWrite &) = delete;
    StoreWrite &operator=(const StoreWrite &) = delete;

    void commit();
    // Undoes the writes now (the destructor would); nothing is announced.
    void rollback();

private:
    StoreScope m_scope;
    DbTransaction m_transaction;
    bool m_outermost;
    bool m_done = false;
};

// A write statement of the store, prepared inside the write scope to run many times (the
// engine judges a statement when it prepares it).
std::unique_ptr<DbStatement> PreparedWrite(const QString &sql);

// Refuses (DbError) a column name that is not a plain name: a grid's in-place edit names its
// column from the grid's statement, and the name goes into the statement's text.
void CheckEditableColumn(const QString &column);
// One column of row `iid` of `table` set to `value` (a grid's in-place edit). The caller holds
// the operation's StoreWrite and has checked the column.
void WriteCellById(const QString &table, qint64 iid, const QString &column, const QVariant &value);
