#include "platform/report/reportprinter.h"

#include "platform/widgets/messages.h"
#include "platform/widgets/workprogress.h"
#include "platform/report/printfolder.h"
#include "platform/report/reportpdftext.h"
#include "platform/report/reportrender.h"
#include "platform/report/reportseam.h"
#include "platform/report/textruns.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

QPageLayout ReportPageLayout(const ReportPageSetup &page)
{
    const QSizeF size(page.width, page.height);
    const QSizeF turned(page.height, page.width);
    // A custom form (a 241 x 93 mm continuous voucher) stays as it is: its driver feeds it in
    // the width it was defined with. A standard paper across is the portrait paper turned.
    if (page.width > page.height
        && QPageSize::id(turned, QPageSize::Millimeter, QPageSize::FuzzyMatch) != QPageSize::Custom) {
        return QPageLayout(QPageSize(turned, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                           QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
    }
    return QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void SetupReportPrinter(QPrinter &printer, const ReportPageSetup &page, const QString &fileName)
{
    // First: a change of output format starts the printer's settings afresh.
    ReportSeam::PreparePrinter(printer);
    printer.setFullPage(true);
    printer.setPageLayout(ReportPageLayout(page));
    printer.setDocName(QFileInfo(fileName).completeBaseName());
}

bool PrintReportWithDialog(QPrinter &printer, const QList<PreparedPage> &pages, const ReportPageSetup &page,
                           const std::optional<QPageLayout> &chosen, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPrintDialog"));
    dialog.setMinMax(1, qMax(1, int(pages.size())));
    OfferLastPdfFolder(dialog, printer);
    if (ExecModal(&dialog) != QDialog::Accepted)
        return false;
    RememberPdfFolder(printer);
    printer.setFullPage(true);
    printer.setPageLayout(chosen ? *chosen : ReportPageLayout(page));
    PrintReportPages(printer, pages);
    return true;
}

void PrintReportPages(QPrinter &printer, const QList<PreparedPage> &pages)
{
    int from = 1;
    int to = int(pages.size());
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        to = qMin(to, qMax(from, printer.toPage()));
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // A PDF kept as the archived copy of a print: its text layer must read as the page does.
    // (A preview paints through the same printer without writing its file.)
    const bool pdf = painter.paintEngine()->type() == QPaintEngine::Pdf && !printer.outputFileName().isEmpty();
    QStringList drawn;
    WorkProgress progress(QStringLiteral("正在打印，请稍候……"));
    for (int i = from; i <= to; ++i) {
        if (i > from)
            printer.newPage();
        PaintReportPage(painter, pages[i - 1]);
        if (pdf)
            drawn << DrawnTextRuns([&](QPainter &p) { PaintReportPage(p, pages[i - 1]); }, printer.resolution());
        progress.show(i - from + 1, to - from + 1);
    }
    painter.end();
    if (pdf)
        WritePdfTextLayer(printer.outputFileName(), drawn);
}
