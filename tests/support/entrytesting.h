#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QDialog;
class QLineEdit;
class QWidget;
struct LineControls;

// Helpers of the entry-tab tests: data written through named parameters, what the operator
// sees and does.

struct TestBatch {
    QString spmc, xhgg, ph, yxrq, pzwj, sccj, scrq;
    QString dw = QStringLiteral("盒");
    QString jx = QStringLiteral("胶囊");
    QString spbh;
    QString pyzjh;
};

// A batch, its price and quantity typed into the line row of an entry page (not confirmed).
void TypeLine(const LineControls &line, const TestBatch &b, const QString &price, const QString &quantity);
// What the line row of an entry page shows, field by field, joined by "|".
QString LineShown(const LineControls &line);

void AddCatalogue(const TestBatch &b, double dj, double jhdj);
void AddStock(const TestBatch &b, double sl, double je);
void AddParty(const QString &name, const QString &phone, const QString &address, const QString &kind,
              const QString &initials = QString());
void AddManufacturer(const QString &name, const QString &initials);
void AddStaff(const QString &number, const QString &name);

// Every row of a statement, its columns joined by "|" (numbers as plain number text).
QStringList Rows(const QString &sql);

int CountOf(const QString &table);
QStringList ItemsOf(const QComboBox *combo);
// The object name of the focused widget.
QString FocusName();
// Typed one character at a time: ASCII as keys, Chinese as an input method hands it over.
void TypeInto(QLineEdit *edit, const QString &text);
// Enter on the focused widget.
void PressEnter();

// The values of one field in the list of a lookup dialog.
QStringList ListedIn(QDialog *dialog, const QString &field);
// What the operator does in a lookup dialog handed over by the message seam: notes the list
// (the listed field into *seen), then chooses the row whose field holds value, or cancels when
// value is empty.
std::function<int(QDialog *)> InLookup(QStringList *seen, const QString &listedField, const QString &field,
                                       const QString &value);
// Chooses a day in the date picker handed over by the message seam.
std::function<int(QDialog *)> PickDay(const QDate &day);

// Focuses the edit of a date ">>>" button (after `elsewhere`, so that it starts hidden),
// presses the button, picks a day and checks what the operator sees: the day in the edit,
// the focus moved to focusAfter, the button hidden again.
void CheckDateButton(QWidget *page, const QString &button, const QString &edit, const QString &focusAfter,
                     QWidget *elsewhere);

// Shows a page as its own window and makes it the active one, so focus moves can be seen.
bool ShowActive(QWidget *window);
