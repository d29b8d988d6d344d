/*
 * Prints the vouchers of the document being entered on an entry tab. PrintEntryDocument first runs
 * every check that can end the print: scratch lines present, header filled, template loadable,
 * date, lines per voucher, price format and total amount. Only then does it write, inside one
 * transaction: copyHeaderOntoLines stamps the tab's header on every scratch line,
 * SplitScratchVouchers numbers the vouchers, and fillBuffers refills the print buffers. The commit
 * comes before RunPrintSequence. The two helpers share the data module's work queries qup and qcx,
 * so each closes its query before setting new SQL.
 */
#include "shell/entryinput.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "platform/widgets/panelstatusbar.h"
#include "printing/printbuffers.h"
#include "printing/printsettings.h"
#include "printing/printtemplates.h"
#include "printing/vouchersplit.h"
#include "printing/voucherprint.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "shell/querysteps.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The update has no where clause, so every row of x_djmxlsb gets the same handler, salesman,
// party, phone, address, date and manual number from the tab.
void copyHeaderOntoLines(const EntryDocumentControls &tab, const QDate &date)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral(
        "update x_djmxlsb set jsr= :jsr,ywy= :ywy,khmc= :khmc,khdh= :khdh,khdz= :khdz,drq= :drq,sgdh= :sgdh "));
    up.setText(QStringLiteral("jsr"), tab.header.handler->currentText());
    up.setText(QStringLiteral("ywy"), tab.header.salesman->currentText());
    up.setText(QStringLiteral("khmc"), tab.header.party->text());
    up.setText(QStringLiteral("khdh"), tab.header.phone->text());
    up.setText(QStringLiteral("khdz"), tab.header.address->text());
    up.setDate(QStringLiteral("drq"), date);
    up.setText(QStringLiteral("sgdh"), tab.header.manualNo->text());
    up.execute();
}

// Empties both buffers, then writes one tb_mxb row per scratch line in iid order. No line ids are
// passed, so each row keeps its own zdjh. It then writes one tb_khb row per scratch voucher id,
// all with the same header.
void fillBuffers(const EntryDocumentControls &tab, DocumentKind kind, double total, const QString &priceFormat)
{
    ClearPrintBuffers();
    Query &lines = *DemoDM->qcx;
    lines.close();
    lines.setSql(QStringLiteral("select * from x_djmxlsb order by iid "));
    lines.open();
    PrintBufferWriter buffers(priceFormat, BufferStyle::Voucher);
    buffers.writeLines(lines);

    VoucherHeader h;
    // writeLines left the query after its last row; TakeFirstLine rewinds it to read the first
    // line's customer fields.
    TakeFirstLine(lines, h);
    SetCompanyAndTotal(h, VoucherTitle(kind, total), total);
    h.ylk = tab.header.storage->currentText();
    h.ywy = tab.header.salesman->currentText();
    h.bz = tab.header.remark->text();
    h.zsl = tab.totals->panelText(1);
    // Overrides the sgdh that TakeFirstLine took from the first line.
    h.sgdh = tab.header.manualNo->text();
    buffers.writeHeaders(ScratchVoucherIds(*DemoDM->qz), h);
    lines.close();
}

} // namespace

void PrintEntryDocument(Report &report, const EntryDocumentControls &tab, const EntryPrint &print)
{
    Query &scratch = *DemoDM->qsplsb;
    // With no scratch lines the print ends silently, before any check or message.
    if (!scratch.isActive() || scratch.recordCount() == 0)
        return;
    if (print.selectFirst)
        print.selectFirst->setChecked(true);
    if (print.checkHeader && !HeaderFilled(tab.header, tab.numberMissing, tab.partyMissing))
        return;
    const QString file = ReportTemplatePath(print.blankForm ? BlankFormTemplateFile(GlobalSettings->stra2)
                                                            : VoucherTemplateFile(GlobalSettings->stra2, print.kind));
    if (!PrintTemplateReady(report, file))
        return;

    // Everything that could stop the print halfway is read before the first write.
    std::optional<QDate> date;
    // date is only filled when the header is checked, and it is only dereferenced under the same
    // condition, at the header copy below.
    if (print.checkHeader && !(date = DateIn(tab.header.date, QStringLiteral("填单日期"))))
        return;
    // The count is discarded here. Reading it now means SplitScratchVouchers, which reads it
    // again, cannot refuse after writing has begun.
    if (!LinesPerVoucher())
        return;
    const std::optional<QString> priceFormat = UnitPriceFormat();
    if (!priceFormat)
        return;
    // An empty amount panel becomes "0", so the total is 0 and VoucherTitle gives the non-return
    // title.
    if (tab.totals->panelText(3).isEmpty())
        tab.totals->setPanelText(3, QStringLiteral("0"));
    const std::optional<double> total = NumberInPanel(tab.totals, 3, QStringLiteral("合计金额"));
    if (!total)
        return;
    if (print.checkHeader) {
        for (QLineEdit *edit : tab.zeroWhenEmpty) {
            if (edit->text().isEmpty())
                edit->setText(QStringLiteral("0"));
        }
    }

    try {
        DbTransaction tx(DemoDM->democnn);
        // With checkHeader false, the scratch lines are split and buffered exactly as they already
        // are.
        if (print.checkHeader) {
            copyHeaderOntoLines(tab, *date);
            // Reopened so that the split reads the lines with the header just written.
            scratch.close();
            scratch.open();
        }
        // On false, the function returns before commit(), so nothing is committed.
        if (!SplitScratchVouchers())
            return;
        fillBuffers(tab, print.kind, *total, *priceFormat);
        tx.commit();
        // Runs after the commit; a DbError from the report's preparation is caught below and
        // shown.
        RunPrintSequence(report, file, print.output);
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}
