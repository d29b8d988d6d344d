#pragma once

#include "shell/documentheader.h"
#include "shell/entryheadercontrols.h"

#include <QList>
#include <QString>
#include <optional>

class PanelStatusBar;
class QAbstractButton;
class QLineEdit;
class Report;

// What a voucher print reads from an entry tab: its header, its totals and its messages.
struct EntryDocumentControls {
    EntryHeaderControls header;
    PanelStatusBar *totals = nullptr; // panel 1 total quantity, panel 3 total amount
    QString numberMissing;         // message of an empty number
    QString partyMissing;          // message of an empty party
    QList<QLineEdit *> zeroWhenEmpty; // line edits a preview fills with "0" when empty
};

enum class VoucherOutput { Preview, Print };

struct EntryPrint {
    DocumentKind kind = DocumentKind::Sales; // voucher title and template
    bool blankForm = false;                  // the blank-form template instead of the voucher
    VoucherOutput output = VoucherOutput::Preview;
    // Preview handlers check the header (date, number, party), fill the empty line edits with
    // "0" and write the header onto every scratch line; the direct prints rely on the save.
    bool checkHeader = true;
    // Checked before the checks (the sales preview selects the outbound kind, whose switch
    // starts a new document when it was not selected).
    QAbstractButton *selectFirst = nullptr;

    // The preview of the document being entered, with the header checks.
    static EntryPrint Preview(DocumentKind kind)
    {
        EntryPrint print;
        print.kind = kind;
        return print;
    }
    // The direct print that the save presses: the save wrote and checked the header.
    static EntryPrint Direct(DocumentKind kind)
    {
        EntryPrint print = Preview(kind);
        print.output = VoucherOutput::Print;
        print.checkHeader = false;
        return print;
    }
};

// The vouchers of the document being entered (打印预览, 空白报表打印, the direct prints prt and
// prtr): the template of the paper mode checked, split by btnfh, print buffers filled from the
// scratch lines and the tab's header, and the report previewed or printed. Ends silently when
// there are no scratch lines. Nothing is written before the checks (the template's among them)
// pass; database errors are shown.
void PrintEntryDocument(Report &report, const EntryDocumentControls &tab, const EntryPrint &print);

// 重打印: stored document djh (the document of the line a line query page shows), split anew
// and previewed as a voucher of `kind`. Nothing happens for an empty number.
void ReprintStoredDocument(Report &report, const QString &djh, DocumentKind kind);

// 批量打印: the vouchers of every header listed in qdjhz, or of the ticked ones only, in one
// report, with the voucher template of the last listed header's kind (inbound for 入库单, else
// outbound), checked before anything is written; previewed.
void BatchPrintListed(Report &report, bool tickedOnly);

// Loads a template and opens the designer on the report. A missing file is reported
// ("报表模板没有找到！"), an unreadable one by its name and the reason, and nothing opens.
void DesignReportTemplate(Report &report, const QString &fileName);

// A print's first step: its template loaded into the report. False, with the message shown
// (missing or unreadable), when the print must stop before it writes anything.
bool PrintTemplateReady(Report &report, const QString &fileName);

// The print sequence after a buffer fill: the buffer data sets closed (the engine reopens them),
// the template loaded (a file gone since the check stops here with its message), unit prices in
// the decimals of the settings, the report prepared and previewed or printed; the pages and the
// buffer rows read for them are let go when the preview or the print ends.
// Throws DbError from the preparation.
void RunPrintSequence(Report &report, const QString &fileName, VoucherOutput output);
