#pragma once

#include <functional>

class Query;

// How a page lists again what a notice of the store says changed (Page::dataChanged).

// While one lives, notices leave `query` alone: the page's own action that writes its records
// lists it itself, on the row it needs, or (an edit in place) its grid already shows the change.
// So the list is made once, not once by the notice and again by the action.
class ListedByItsAction {
public:
    explicit ListedByItsAction(const Query *query);
    ~ListedByItsAction();
    ListedByItsAction(const ListedByItsAction &) = delete;
    ListedByItsAction &operator=(const ListedByItsAction &) = delete;

private:
    const Query *m_query;
};

// Runs `list`, which makes `query` again from the filter it was last listed with, and puts the
// query back on the row it was on: the same iid when its rows have one, else the same place.
// Does nothing when the query is not open or an action lists it itself. Throws DbError.
void RelistKeepingRow(Query *query, const std::function<void()> &list);
// The same with the query's own statement and values (Query::reopen).
void RelistKeepingRow(Query *query);

// For a page whose shown() keeps the list the operator's query made: a change heard while the
// page is out of sight is remembered, and the list is made again when the page comes back.
class ListMissedChanges {
public:
    // In sight the list is made again at once; out of sight the change is remembered.
    void changed(bool inSight, const std::function<void()> &relist);
    // The list made again when a change was missed since it was last made.
    void shown(const std::function<void()> &relist);

private:
    bool m_missed = false;
};
