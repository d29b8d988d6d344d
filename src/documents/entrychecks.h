#pragma once

#include "shell/documentheader.h"
#include "shell/entryinput.h"

#include <QDate>
#include <QString>
#include <optional>

class PanelStatusBar;
class QLineEdit;
struct EntryHeaderControls;
struct LineControls;
struct LineValues;

// The checks of the entry handlers (beside the field checks of shell/entryinput.h). Each tells
// the operator what is wrong in a message box and answers "no" (false or no value); the handler
// then ends before it writes anything.

// The save of an entry page without a line.
inline const QString kNoLinesToSave = QStringLiteral("单据没有明细，不能保存！");
// The scratch lines hold a line to save; else kNoLinesToSave. Also a stored document whose
// lines were all deleted on the page is refused: saving it would store a document without
// lines; deleting it is the delete button's work.
bool ScratchLinesToSave();

// The header as the save stores it: its texts, the date, and the totals of the status bar
// (panel 1 the quantity, panel 3 the amount, named amountTotal in its message), converted and
// checked in that order.
std::optional<DocumentHeader> ReadDocumentHeader(const EntryHeaderControls &header, const PanelStatusBar *totals,
                                                 const QString &amountTotal);

// The document date and the line's price, quantity and amount, each checked in that order.
std::optional<LineValues> ReadLineValues(QLineEdit *date, const LineControls &line);
