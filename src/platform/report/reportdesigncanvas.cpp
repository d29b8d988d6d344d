#include "platform/report/reportdesigncanvas.h"

#include "platform/report/reportpage.h"
#include "platform/report/reportrender.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const int kDotsPerInch = 96;
const double kCaptionHeight = 4; // mm above each band for its caption

double dots(double mm)
{
    return mm * kDotsPerInch / 25.4;
}

} // namespace

ReportDesignCanvas::ReportDesignCanvas(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("DesignCanvas"));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ReportDesignCanvas::showTemplate(const ReportTemplate &report, int selectedBand, int selectedObject)
{
    m_hits.clear();
    PreparedPage page;
    page.width = report.page.width;
    double y = report.page.top;
    QList<QRectF> bandAreas;
    QRectF selected;
    for (int b = 0; b < report.bands.size(); ++b) {
        const ReportBand &band = report.bands[b];
        PlacedText caption;
        caption.rect = QRectF(0, y, report.page.width, kCaptionHeight);
        caption.text = QStringLiteral("%1 %2 %3").arg(BandTypeCaption(band.type), band.name, band.dataSet).trimmed();
        caption.font.size = 7;
        page.items.append(caption);
        y += kCaptionHeight;
        bandAreas << QRectF(report.page.left, y, report.page.width - report.page.left - report.page.right, band.height);
        for (int o = 0; o < band.objects.size(); ++o) {
            const ReportObject &object = band.objects[o];
            PlacedText item;
            item.rect = QRectF(report.page.left + object.x, y + object.y, object.width, object.height);
            item.text = object.text;
            item.font = object.font;
            item.align = object.align;
            item.wordWrap = object.wordWrap;
            item.frame = true;
            page.items.append(item);
            m_hits.append({item.rect, b, o});
            if (b == selectedBand && o == selectedObject)
                selected = item.rect;
        }
        y += band.height;
    }
    page.height = y + report.page.bottom;

    QImage image = RenderReportPage(page, kDotsPerInch);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    for (const QRectF &area : bandAreas)
        painter.drawRect(QRectF(dots(area.x()), dots(area.y()), dots(area.width()), dots(area.height())));
    if (!selected.isNull()) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawRect(QRectF(dots(selected.x()), dots(selected.y()), dots(selected.width()), dots(selected.height())));
    }
    painter.end();
    setPixmap(QPixmap::fromImage(image));
    resize(image.size());
}

void ReportDesignCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF mm(event->position().x() * 25.4 / kDotsPerInch, event->position().y() * 25.4 / kDotsPerInch);
    // The last object drawn lies on top.
    for (qsizetype i = m_hits.size() - 1; i >= 0; --i) {
        if (m_hits[i].rect.contains(mm)) {
            emit objectClicked(m_hits[i].band, m_hits[i].object);
            return;
        }
    }
    QLabel::mousePressEvent(event);
}
