#include "platform/report/reportprinter.h"

#include "platform/report/reportrender.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

void SetupReportPrinter(QPrinter &printer, const ReportPageSetup &page, const QString &fileName)
{
    printer.setFullPage(true);
    const QPageSize size(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setDocName(QFileInfo(fileName).completeBaseName());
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
    for (int i = from; i <= to; ++i) {
        if (i > from)
            printer.newPage();
        PaintReportPage(painter, pages[i - 1]);
    }
    painter.end();
}
