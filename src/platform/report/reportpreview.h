#pragma once

#include "platform/report/reportpage.h"
#include "platform/report/reporttemplate.h"

#include <QDialog>
#include <QList>
#include <QPageLayout>
#include <memory>
#include <optional>

class QLabel;
class ReportPageView;
class QPrinter;

// The preview window of prepared pages: zoom, page navigation with the page number shown, find
// (the page of the next match is shown, the match on a coloured ground), page setup, print,
// export of the pages to pictures (BMP, JPEG, PNG) and, where the report offers it, to an
// Excel workbook, and exit.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(const QList<PreparedPage> &pages, const ReportPageSetup &page,
                        const QString &fileName, bool offerWorkbook = false, QWidget *parent = nullptr);
    ~ReportPreviewDialog() override;

    // The text of the page label ("第 1 / 5 页").
    QString pageLabel() const;
    // Searches from the page after the current one round to the current one; true when found.
    bool find(const QString &text);
    // The pages as the screen shows them: the prepared pages, the last match found marked.
    QList<PreparedPage> shownPages() const;
    PreparedPage shownPage(int index) const;

private:
    void goToPage(int page);
    void showPageNumber();
    void showPaper();
    void printPages();
    void pageSetup();
    void exportPictures();
    void exportWorkbook();
    void findText();

    QList<PreparedPage> m_pages;
    ReportPageSetup m_page;
    std::unique_ptr<QPrinter> m_printer;
    std::optional<QPageLayout> m_chosen; // a paper the operator picked in page setup
    QString m_found;                     // the text last found, shown marked
    ReportPageView *m_view;
    QLabel *m_pageLabel;
};
