#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

// What one page tells the others: a page that changes a list others show, or that wants another
// page brought forward, says so here; the pages that show the list, and the main window that
// owns the page control, listen. No page reaches into another page's widgets.
class PageNotices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The approval numbers (x_pzwjb) or the storage conditions (x_cytjb) were edited.
    void approvalNumbersChanged(const QStringList &numbers);
    void conditionsChanged(const QStringList &conditions);
    // The staff list (zgxxb) changed: every operator name.
    void operatorsChanged(const QStringList &names);
    // A new sales document read the staff names again; the staff filters follow it.
    void salesStaffChanged(const QStringList &names);
    // A page asks for `page` to become the current page.
    void pageRequested(QWidget *page);
    // 修改 on a line query page: the document of the queried line (its row id in x_djmxb) goes
    // back into the entry page of its kind.
    void queriedSalesDocumentRequested(qint64 lineId);
    void queriedInboundDocumentRequested(qint64 lineId);
};

// The one notifier of the program.
PageNotices &Notices();
