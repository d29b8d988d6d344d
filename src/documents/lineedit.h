#pragma once

#include "store/documentstore.h"

#include <QDate>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// Changing and deleting one line of the document being entered (the current row of
// DemoDM->qsplsb), for both entry tabs. Each throws DbError.

// The header controls of the tab whose values a changed line takes.
struct LineEditHeader {
    QLineEdit *number;
    QLineEdit *party;
    QLineEdit *phone;
    QLineEdit *address;
    QComboBox *handler;
};

// Whether lines are stored under the number (x_djmxb).
bool IsStoredDocument(const QString &number);

// Opens the line edit dialog "数据修改" on the current scratch line, the goods locked when the
// document is stored. On "确定" the line takes the dialog's goods, numbers and barcode and the
// tab's header (date already checked by the caller), with the kind of the tab; salesman,
// storage condition, purchase price and manual number stay. With the stock check on, "确定" on
// a sales line refuses a quantity that the stock does not cover (FitsStock). Returns the id of
// the line, changed or not.
qint64 EditCurrentScratchLine(QWidget *owner, DocumentKind kind, const LineEditHeader &header, const QDate &date);

// Asks questionStart + the line's package size + "的一行记录吗？" and, on Yes, deletes the
// current scratch line. True when it was deleted.
bool DeleteCurrentScratchLine(const QString &questionStart);

// The scratch lines in entry order, on the line with this id when it is there.
void ReopenScratchLinesAt(qint64 iid);
