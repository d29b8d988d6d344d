#pragma once

#include "platform/report/reportpage.h"
#include "platform/report/reporttemplate.h"

#include <QDialog>
#include <QList>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

// The preview window of prepared pages: zoom, page navigation, page setup, print, export of
// the pages to pictures (BMP, JPEG, PNG) and exit.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(const QList<PreparedPage> &pages, const ReportPageSetup &page,
                        const QString &fileName, QWidget *parent = nullptr);
    ~ReportPreviewDialog() override;

private:
    void showPageNumber();
    void printPages();
    void pageSetup();
    void exportPictures();
    void findText();

    QList<PreparedPage> m_pages;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_view;
    QLabel *m_pageLabel;
};
