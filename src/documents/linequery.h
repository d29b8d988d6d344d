#pragma once

#include "store/documentstore.h"

#include <QList>
#include <QString>
#include <optional>

class DbGrid;
class PanelStatusBar;
class Query;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// The filters of a line query page as the operator left them, and the page's own list.
struct LineQueryFilters {
    Query *list;
    DocumentKind kind;
    QLineEdit *number;
    QLineEdit *party;
    bool partyAnywhere; // the inbound page finds a supplier by any part of its name or mnemonic
    QLineEdit *goods;
    QLineEdit *from;
    QLineEdit *to;
    QComboBox *salesman; // nullptr: no salesman filter
    QList<QRadioButton *> sortOrder; // by name and package size, expiry, batch, number
};

// Lists the stored lines of the page's kind that pass the filters on the page's list and writes
// their total quantity and amount into panels 1 and 3 of totals. Every empty filter passes.
// A date text that is not a date is refused with a message before anything is listed (the list
// stays closed, the totals keep what they showed); a database refusal is shown. True when the
// lines are listed.
bool RunLineQuery(const LineQueryFilters &filters, PanelStatusBar *totals);

// The customer (suppliers = false) or supplier picker of a party filter: by any part of the
// name or mnemonic; one match is taken at once, several open the lookup list. A found party
// moves the focus to focusWhenFilled; none puts it back into the party edit (the customer
// picker also says so).
void PickPartyFilter(QWidget *owner, QLineEdit *party, bool suppliers, QWidget *focusWhenFilled);

// The current line of a line query page's list: its id, its document's number and kind text.
struct QueriedLine {
    qint64 iid = 0;
    QString djh;
    QString djlx;
};
// None when the list is closed or empty.
std::optional<QueriedLine> CurrentQueriedLine(const Query *list);

// A click on a listed line: its id becomes the selected record, which showing the sales line
// page again looks for.
void RememberQueriedLine(const Query *list);

// The export of a line grid over its page's list; nothing happens on an empty list.
void ExportQueriedLines(Query *list, DbGrid *grid);
