#pragma once

#include "documents/entryline.h"
#include "platform/gridcolumn.h"
#include "shell/entryheadercontrols.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QWidget;

// Pieces of the two entry tabs' layout.

// A hint for the operator among the fields, red unless asked otherwise.
QLabel *NewHintLabel(const QString &text, bool red = true);
// The columns of the entry grids over the scratch lines; only the amount title differs.
QList<GridColumn> EntryGridColumns(const QString &amountTitle);
// Enter on the focused button clicks it, as a click would.
void PressOnEnter(QPushButton *button);

// What the two entry pages' headers differ in: the object names of the controls, two label
// texts and the hints around the fields.
struct EntryHeaderLook {
    QString group, date, datePicker, number, party, partyPicker, phone, address, remark, handler,
        salesman, storage, manualNo; // object names
    QString numberLabel;             // the label of the automatic number
    QString partyLabel;              // the label of the customer or supplier
    QString partyLabelName = {};     // the object name of that label, if it has one
    QString partyHint = {};          // a hint right of the party, none when empty
    QWidget *afterManualNo = nullptr; // a control placed after 手工单号, if any
    QStringList hints = {};          // a last row of hints, four columns each
};
// The header controls in their group box, laid out in three rows (date, number, party, phone;
// address, remark, manual number; handler, salesman, storage), with the pickers of date and
// party over the right end of their edits.
EntryHeaderControls NewEntryHeader(const EntryHeaderLook &look);

// What the two entry pages' lines being typed differ in: the object names and the hints.
struct EntryLineLook {
    QString group, barcode, barcodePicker, spec, name, unit, price, quantity, amount, maker, makerPicker,
        form, batch, made, madePicker, expiry, expiryPicker, approval, confirm, reset, remove, modify,
        compute;                  // object names
    QString barcodeHint = {};     // a hint right of the barcode, none when empty
    QStringList hints = {};       // rows of hints under the buttons, one a row
};
// The controls of the line being typed in their group box, laid out in rows (goods, numbers
// and maker, batch and dates, buttons), with the pickers of barcode, maker and the two dates
// over the right end of their edits. Price, quantity and amount start at "0".
LineControls NewEntryLine(const EntryLineLook &look);
