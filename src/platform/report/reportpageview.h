#pragma once

#include "platform/report/reportpage.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <functional>
#include <utility>

// The pages of the preview window, one under the other on a grey ground, each on the paper the
// printer is set to. A page is painted only when it comes into sight, and only the last few
// painted pages are kept: a report of thousands of pages shows its first page at once and holds
// no more pictures than the window shows. The page count is known from the prepared pages.
// Pages are counted from 1; the current page is the one last gone to, or, while the operator
// scrolls, the one in the middle of the window.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Page `index` (from 0) as the screen shows it.
    using PageSource = std::function<PreparedPage(int index)>;

    explicit ReportPageView(QWidget *parent = nullptr);

    void setPages(int count, PageSource page);
    // The paper in millimetres; every page is shown on it, from its top left corner.
    void setPaperSize(const QSizeF &millimetres);

    int pageCount() const { return m_count; }
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);

    void zoomIn();
    void zoomOut();
    void fitToWidth(); // the paper's width fills the window (the view starts so)
    void fitInView();  // a whole page shows
    // Screen dots an inch of paper takes at the present zoom.
    int dotsPerInch() const { return m_dpi; }

    // Forgets every painted page: the pages show again as the source gives them now.
    void updatePreview();

    // Where page `page` stands in the viewport (it may be outside it).
    QRect pageArea(int page) const;
    // The pages painted since the view last forgot its pictures, in painting order.
    QList<int> paintedPages() const { return m_paintedPages; }

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Zoom { FitWidth, FitPage, Fixed };

    void relayout();
    void setZoom(Zoom zoom, int dpi = 0);
    QSize pageSize() const;
    QList<int> pagesInSight() const;
    void paintPagesInSight();
    QImage painted(int page);

    int m_count = 0;
    PageSource m_source;
    QSizeF m_paper{210, 297};
    Zoom m_zoom = Zoom::FitWidth;
    int m_dpi = 72;
    int m_current = 0;
    bool m_goingToPage = false;
    QList<std::pair<int, QImage>> m_kept; // painted pages, the most recently used last
    QList<int> m_paintedPages;
};
