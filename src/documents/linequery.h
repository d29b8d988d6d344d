#pragma once

#include "store/documentstore.h"

#include <QList>
#include <functional>
#include <QString>

class DbGrid;
class PanelStatusBar;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// The filters of a line query page as the operator left them.
struct LineQueryFilters {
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

// Lists the stored lines of the page's kind that pass the filters on DemoDM->qdjcx and writes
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

// The list run again (run: the page's query) on the line that was current, when it is still
// stored: the stored lines changed while the page is in sight.
void RunLineQueryAgain(const std::function<void()> &run);

// A click on a listed line: its id becomes the selected record, which showing the sales line
// page again looks for.
void RememberQueriedLine();

// The export of a line grid (its query is DemoDM->qdjcx); nothing happens on an empty list.
void ExportQueriedLines(DbGrid *grid);
