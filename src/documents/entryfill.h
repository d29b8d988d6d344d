#pragma once

#include <QString>
#include <initializer_list>

class QComboBox;
class QLineEdit;
class QWidget;
class Query;

// Filling an entry tab's controls from stored rows: the double click on a scratch line, and the
// loading of a stored document.

// A column of a document line and the edit or combo box that shows it.
struct ColumnControl {
    const char *column;
    QWidget *control;
};

// The text of an edit, or the typed text of a combo box.
void SetControlText(QWidget *control, const QString &text);

// Each control gets its column of the query's current row; the date column drq as date text.
// Without a current row every control is emptied.
void CopyColumnsInto(const Query &row, std::initializer_list<ColumnControl> columns);

// The stored header of a document number (x_djhzb), when there is one, gives the remark, the
// storage condition, the salesman and the manual number; without one they keep their texts.
// Uses DemoDM->qcx; throws DbError.
struct StoredHeaderControls {
    QLineEdit *remark;
    QComboBox *storage;
    QComboBox *salesman;
    QLineEdit *manualNo;
};
void CopyStoredHeader(const QString &number, const StoredHeaderControls &controls);
