#pragma once

#include "support/entrytesting.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class DbGrid;
class QDialog;
class StartedWindow;
class EntryPage;
struct EntryHeaderControls;

// Documents typed on the entry pages of the started main window, as an operator types them.

// Batches of the document tests: two batches of one medicine and two other medicines.
extern const TestBatch kAmox;
extern const TestBatch kAmox2;
extern const TestBatch kVitC;
extern const TestBatch kSyrup;

// The main window started by the super user and shown as the active window (so grid rows can
// be clicked and focus moves seen), messages recorded and cleared. Sales are not checked
// against the stock.
bool StartForDocuments(StartedWindow &window);

struct TypedHeader {
    QString party;
    QString phone;
    QString address;
    QString handler;
    QString salesman;
    QString storage;
    QString remark;
};

struct TypedLine {
    TestBatch batch;
    QString price;
    QString quantity;
};

// The header typed into an entry page's header controls.
void TypeHeader(const EntryHeaderControls &controls, const TypedHeader &header);
// The header typed, then each line typed and confirmed ("输入完一行确定"); nothing saved.
void ConfirmLines(EntryPage *page, const TypedHeader &header, const QList<TypedLine> &lines);

// Every row of these tables with every column, in id order, to compare before and after.
QStringList TableRows(std::initializer_list<const char *> tables);

// The mouse on a row of a grid.
void ClickRow(DbGrid *grid, int row);
void DoubleClickRow(DbGrid *grid, int row);

// The texts of the named edits and combo boxes of a window, joined by "|".
QString TextsOf(const QWidget *window, const QStringList &names);
