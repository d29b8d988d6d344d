#include "platform/report/reportpreview.h"

#include "platform/filedialogs.h"
#include "platform/messages.h"
#include "platform/report/reportprinter.h"
#include "platform/report/reportrender.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

ReportPreviewDialog::ReportPreviewDialog(const QList<PreparedPage> &pages, const ReportPageSetup &page,
                                         const QString &fileName, QWidget *parent)
    : QDialog(parent), m_pages(pages), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowModality(Qt::ApplicationModal);
    SetupReportPrinter(*m_printer, page, fileName);

    m_view = new QPrintPreviewWidget(m_printer.get());
    m_view->setObjectName(QStringLiteral("PreviewPages"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *printer) { PrintReportPages(*printer, m_pages); });
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewDialog::showPageNumber);

    auto *bar = new QToolBar;
    bar->addAction(QStringLiteral("放大"), m_view, [this] { m_view->zoomIn(); });
    bar->addAction(QStringLiteral("缩小"), m_view, [this] { m_view->zoomOut(); });
    bar->addAction(QStringLiteral("页宽"), m_view, [this] { m_view->fitToWidth(); });
    bar->addAction(QStringLiteral("整页"), m_view, [this] { m_view->fitInView(); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("首页"), m_view, [this] { m_view->setCurrentPage(1); });
    bar->addAction(QStringLiteral("上页"), m_view, [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
    bar->addAction(QStringLiteral("下页"), m_view, [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
    bar->addAction(QStringLiteral("末页"), m_view, [this] { m_view->setCurrentPage(m_view->pageCount()); });
    m_pageLabel = new QLabel;
    bar->addWidget(m_pageLabel);
    bar->addSeparator();
    bar->addAction(QStringLiteral("查找"), this, &ReportPreviewDialog::findText);
    bar->addAction(QStringLiteral("页面设置"), this, &ReportPreviewDialog::pageSetup);
    bar->addAction(QStringLiteral("打印"), this, &ReportPreviewDialog::printPages);
    bar->addAction(QStringLiteral("导出图片"), this, &ReportPreviewDialog::exportPictures);
    bar->addSeparator();
    bar->addAction(QStringLiteral("退出"), this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    resize(900, 700);
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

void ReportPreviewDialog::showPageNumber()
{
    m_pageLabel->setText(QStringLiteral(" 第 %1 / %2 页 ").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

void ReportPreviewDialog::printPages()
{
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setMinMax(1, int(m_pages.size()));
    if (ExecModal(&dialog) == QDialog::Accepted)
        PrintReportPages(*m_printer, m_pages);
}

void ReportPreviewDialog::pageSetup()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    if (ExecModal(&dialog) == QDialog::Accepted)
        m_view->updatePreview();
}

void ReportPreviewDialog::exportPictures()
{
    const QString file = ChooseSaveFile(this, QStringLiteral("导出图片"), QString(),
                                        QStringLiteral("BMP 图片 (*.bmp);;JPEG 图片 (*.jpg);;PNG 图片 (*.png)"),
                                        QString(), true);
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("bmp") : info.suffix();
    // One picture a page: the name chosen, then the page number when there are several.
    for (int i = 0; i < m_pages.size(); ++i) {
        QString path = file;
        if (m_pages.size() > 1)
            path = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_%1.").arg(i + 1) + suffix;
        else if (info.suffix().isEmpty())
            path += QStringLiteral(".bmp");
        if (!RenderReportPage(m_pages[i], 150).save(path)) {
            ShowMessage(QStringLiteral("图片“%1”无法保存！").arg(path));
            return;
        }
    }
}

void ReportPreviewDialog::findText()
{
    const QString text = QInputDialog::getText(this, QStringLiteral("查找"), QStringLiteral("查找内容："));
    if (text.isEmpty())
        return;
    // From the page after the current one round to the current one itself.
    const int count = int(m_pages.size());
    for (int step = 1; step <= count; ++step) {
        const int index = (m_view->currentPage() - 1 + step) % count;
        if (m_pages[index].text().contains(text, Qt::CaseInsensitive)) {
            m_view->setCurrentPage(index + 1);
            return;
        }
    }
    ShowMessage(QStringLiteral("没有找到“%1”。").arg(text));
}
