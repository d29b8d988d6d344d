#include "platform/report/report.h"

#include "platform/messages.h"
#include "platform/report/reportbuilder.h"
#include "platform/report/reportdesigner.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportprinter.h"
#include "platform/report/reportseam.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

QString ReportFileName(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QStringLiteral(".rmf");
}

Report::Report(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

void Report::addDataSet(ReportDataSet *dataSet)
{
    if (dataSet && !m_dataSets.contains(dataSet))
        m_dataSets.append(dataSet);
}

bool Report::loadFromFile(const QString &fileName)
{
    const QString path = ReportFileName(fileName);
    ReportTemplate loaded;
    if (path.isEmpty() || !QFileInfo(path).isFile() || !ReadReportTemplate(path, &loaded))
        return false;
    setReportTemplate(loaded);
    m_fileName = path;
    return true;
}

bool Report::saveToFile(const QString &fileName)
{
    const QString path = ReportFileName(fileName);
    if (path.isEmpty() || !WriteReportTemplate(path, m_template))
        return false;
    m_fileName = path;
    return true;
}

void Report::setReportTemplate(const ReportTemplate &report)
{
    m_template = report;
    m_pages.clear();
    m_prepared = false;
}

void Report::prepare()
{
    m_pages = BuildReportPages(m_template, m_dataSets);
    m_prepared = true;
}

QStringList Report::pageTexts() const
{
    QStringList texts;
    for (const PreparedPage &page : m_pages)
        texts << page.text();
    return texts;
}

void Report::ensurePrepared()
{
    if (!m_prepared)
        prepare();
}

void Report::preview()
{
    ensurePrepared();
    if (ReportSeam::Recording()) {
        ReportSeam::Add({ReportSeam::Action::Preview, m_fileName, pageTexts(), false});
        return;
    }
    ReportPreviewDialog dialog(m_pages, m_template.page, m_fileName);
    ExecModal(&dialog);
}

bool Report::print()
{
    ensurePrepared();
    if (ReportSeam::Recording()) {
        const bool accepted = ReportSeam::NextPrintAnswer();
        ReportSeam::Add({ReportSeam::Action::Print, m_fileName, pageTexts(), accepted});
        return accepted;
    }
    QPrinter printer(QPrinter::HighResolution);
    SetupReportPrinter(printer, m_template.page, m_fileName);
    QPrintDialog dialog(&printer);
    dialog.setMinMax(1, int(m_pages.size()));
    if (ExecModal(&dialog) != QDialog::Accepted)
        return false;
    PrintReportPages(printer, m_pages);
    return true;
}

void Report::design()
{
    if (ReportSeam::Recording()) {
        ReportSeam::Add({ReportSeam::Action::Design, m_fileName, {}, false});
        return;
    }
    ReportDesigner designer(this);
    ExecModal(&designer);
}
