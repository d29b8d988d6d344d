/*
 * Draws a report template for the designer as one image and turns mouse presses and moves over it
 * into selection and drag signals. showTemplate stacks the bands from the top margin down, each
 * under a caption strip, and renders their framed objects through RenderReportPage at 96 dots per
 * inch. It then paints dashed band outlines and a red frame round the selected object, and records
 * each object's millimetre rectangle in m_hits. The mouse handlers turn dots back into millimetres
 * and search m_hits; a press starts a drag, mouseMoveEvent reports it as a snapped offset from the
 * press point, and release ends it.
 */
#include "platform/report/reportdesigncanvas.h"

#include "platform/report/reportpage.h"
#include "platform/report/reportrender.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Resolution of the picture; dots() and dotsPerMm() use it to convert between millimetres and
// dots, e.g. 25.4 mm is 96 dots.
const int kDotsPerInch = 96;
const double kCaptionHeight = 4; // mm above each band for its caption
const double kGrip = 1.5;         // mm around an object's lower right corner that resize it

// True inside a square 2 × kGrip wide centred on the corner, so the grip reaches partly outside
// the object.
bool nearCorner(const QRectF &rect, const QPointF &mm)
{
    return std::abs(mm.x() - rect.right()) <= kGrip && std::abs(mm.y() - rect.bottom()) <= kGrip;
}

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
    // Bands follow one another, each after its caption strip; e.g. a top margin of 10 and band
    // heights 20 and 15 put the bands at y 14 and 38, and y ends at 53.
    double y = report.page.top;
    QList<QRectF> bandAreas;
    QRectF selected;
    for (int b = 0; b < report.bands.size(); ++b) {
        const ReportBand &band = report.bands[b];
        PlacedText caption;
        // The caption spans the whole paper width from x 0, while the band outline below stays
        // inside the left and right margins.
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
            // m_hits keeps drawing order, which mousePressEvent relies on to find the topmost
            // object.
            m_hits.append({item.rect, b, o});
            if (b == selectedBand && o == selectedObject)
                selected = item.rect;
        }
        y += band.height;
    }
    // The picture is only as tall as the bands plus the bottom margin, not report.page.height.
    page.height = y + report.page.bottom;

    QImage image = RenderReportPage(page, kDotsPerInch);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    for (const QRectF &area : bandAreas)
        painter.drawRect(QRectF(dots(area.x()), dots(area.y()), dots(area.width()), dots(area.height())));
    // selected stays a null rectangle when the page or a band is chosen, so no red frame is drawn.
    if (!selected.isNull()) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawRect(QRectF(dots(selected.x()), dots(selected.y()), dots(selected.width()), dots(selected.height())));
    }
    painter.end();
    setPixmap(QPixmap::fromImage(image));
    // Resizing the label to the image lets the enclosing scroll area scroll over the whole page.
    resize(image.size());
}

double ReportDesignCanvas::dotsPerMm()
{
    return kDotsPerInch / 25.4;
}

QRect ReportDesignCanvas::objectArea(int band, int object) const
{
    // Returns a null QRect when no drawn object has these indexes, e.g. after a band was chosen.
    for (const Hit &hit : m_hits) {
        if (hit.band == band && hit.object == object)
            return QRectF(dots(hit.rect.x()), dots(hit.rect.y()), dots(hit.rect.width()), dots(hit.rect.height())).toRect();
    }
    return QRect();
}

void ReportDesignCanvas::mousePressEvent(QMouseEvent *event)
{
    // The pixmap sits at the top left of the label, so widget positions divide straight into
    // millimetres.
    const QPointF mm(event->position().x() / dotsPerMm(), event->position().y() / dotsPerMm());
    // The last object drawn lies on top.
    for (qsizetype i = m_hits.size() - 1; i >= 0; --i) {
        const QRectF &r = m_hits[i].rect;
        // The enlarged rectangle is a quick bound; the press must then fall inside the object or
        // within kGrip of its corner. A press near the corner resizes even when it also lies
        // inside the object.
        if (r.adjusted(-kGrip, -kGrip, kGrip, kGrip).contains(mm) && (r.contains(mm) || nearCorner(r, mm))) {
            m_dragBand = m_hits[i].band;
            m_dragObject = m_hits[i].object;
            m_pressed = mm;
            m_resize = nearCorner(r, mm);
            emit objectClicked(m_dragBand, m_dragObject);
            return;
        }
    }
    // A press beside every object clears the drag, so later moves are passed on unchanged.
    m_dragBand = m_dragObject = -1;
    QLabel::mousePressEvent(event);
}

void ReportDesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragObject < 0 || !(event->buttons() & Qt::LeftButton)) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    const QPointF mm(event->position().x() / dotsPerMm(), event->position().y() / dotsPerMm());
    // Half a millimetre at a time, as the editors step.
    const auto snap = [](double v) { return std::round(v * 2) / 2; };
    // The offset is from the press point, not from the previous move, so the receiver must add it
    // to the object's geometry as it was at the press.
    const QPointF delta(snap(mm.x() - m_pressed.x()), snap(mm.y() - m_pressed.y()));
    emit objectDragged(m_dragBand, m_dragObject, delta, m_resize);
}

void ReportDesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // Ends the drag so moves without a new press are not reported.
    m_dragBand = m_dragObject = -1;
    QLabel::mouseReleaseEvent(event);
}
