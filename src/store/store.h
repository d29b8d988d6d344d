#pragma once

#include "shell/datachanges.h"

#include <QObject>

// The store's one notifier. Every operation of the store that changed records announces what
// kinds of record it changed when its transaction is committed (never when it is undone); the
// main window passes the notice to every page's dataChanged.
class Store : public QObject {
    Q_OBJECT
public:
    static Store &instance();

    // Announces a change made outside a store operation (a restore replaced the file).
    void announce(DataChanges what);

signals:
    void changed(DataChanges what);

private:
    Store() = default;
};
