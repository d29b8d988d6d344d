/*
 * A function-local static gives the one notifier, and announce emits only a non-empty set of
 * changes.
 */
#include "store/store.h"

Store &Store::instance()
{
    static Store store;
    return store;
}

void Store::announce(DataChanges what)
{
    if (what)
        emit changed(what);
}
