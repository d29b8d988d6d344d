#pragma once

#include "documents/entryline.h"
#include "shell/entryheadercontrols.h"

#include <QString>
#include <QStringList>

class DbGrid;
class PanelStatusBar;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// Pieces of the two entry tabs' layout.

// A hint for the operator among the fields, red unless asked otherwise.
QLabel *NewHintLabel(const QString &text, bool red = true);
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

// The lines of the document being entered and the document's buttons, the same set on both
// entry pages: the grid over the scratch lines, the buttons beside it and the totals below.
struct EntryDocumentPanel {
    QGroupBox *group = nullptr;
    DbGrid *grid = nullptr;
    QPushButton *preview = nullptr;   // 打印预览
    QPushButton *create = nullptr;    // 新增一张单据
    QPushButton *save = nullptr;      // 保存整张单据
    QPushButton *remove = nullptr;    // 删除整张单据
    QPushButton *previous = nullptr;  // 前一张单据
    QPushButton *next = nullptr;      // 后一张单据
    QPushButton *design = nullptr;    // 报表设计
    QPushButton *print = nullptr;     // the direct print of the document, hidden
    QPushButton *split = nullptr;     // the voucher split, hidden
    PanelStatusBar *totals = nullptr; // panel 1 total quantity, panel 3 total amount
};
// What the two pages' panels differ in: object names, the amount's title and a further button.
struct EntryDocumentLook {
    QString group, grid, preview, create, save, remove, previous, next, design, print, split,
        totals;                          // object names
    QString amountTitle;                 // the grid's amount column; the total is "总" and this
    QPushButton *afterDesign = nullptr;  // a further button below 报表设计, if any
};
EntryDocumentPanel NewEntryDocumentPanel(const EntryDocumentLook &look);

// An entry page from the top: header, line being typed, the lines (taking the height left)
// and the totals.
void LayOutEntryPage(QWidget *page, const EntryHeaderControls &header, const LineControls &line,
                     const EntryDocumentPanel &document);
