#include "platform/report/reportrender.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

void installSubstitutions()
{
    static const bool done = [] {
        const QString serif = QStringLiteral("Noto Serif CJK SC");
        const QString sans = QStringLiteral("Noto Sans CJK SC");
        QFont::insertSubstitution(QStringLiteral("宋体"), serif);
        QFont::insertSubstitution(QStringLiteral("新宋体"), serif);
        QFont::insertSubstitution(QStringLiteral("仿宋"), serif);
        QFont::insertSubstitution(QStringLiteral("楷体"), serif);
        QFont::insertSubstitution(QStringLiteral("黑体"), sans);
        return true;
    }();
    Q_UNUSED(done);
}

Qt::Alignment toQt(const PlacedText &item)
{
    Qt::Alignment a = Qt::AlignVCenter;
    switch (item.align) {
    case ReportAlign::Center:
        a |= Qt::AlignHCenter;
        break;
    case ReportAlign::Right:
        a |= Qt::AlignRight;
        break;
    case ReportAlign::Left:
        a |= Qt::AlignLeft;
        break;
    }
    return a;
}

} // namespace

QFont ReportQFont(const ReportFont &font)
{
    installSubstitutions();
    QFont f(font.family);
    f.setPointSizeF(font.size > 0 ? font.size : 9);
    f.setBold(font.bold);
    return f;
}

void PaintReportPage(QPainter &painter, const PreparedPage &page)
{
    QPaintDevice *device = painter.device();
    const double kx = device->logicalDpiX() / 25.4;
    const double ky = device->logicalDpiY() / 25.4;
    const auto toDots = [kx, ky](const QRectF &mm) {
        return QRectF(mm.x() * kx, mm.y() * ky, mm.width() * kx, mm.height() * ky);
    };
    // A ruled line of a fifth of a millimetre, as on printed forms.
    QPen pen(Qt::black);
    pen.setWidthF(qMax(1.0, 0.2 * kx));
    painter.save();
    painter.setPen(pen);
    for (const PlacedText &item : page.items) {
        const QRectF rect = toDots(item.rect);
        if (item.frame)
            painter.drawRect(rect);
        if (item.text.isEmpty())
            continue;
        painter.setFont(ReportQFont(item.font));
        // A little air between a ruled frame and its text.
        const double pad = 0.5 * kx;
        int flags = int(toQt(item));
        if (item.wordWrap)
            flags |= Qt::TextWordWrap;
        painter.drawText(rect.adjusted(pad, 0, -pad, 0), flags, item.text);
    }
    painter.restore();
}

QImage RenderReportPage(const PreparedPage &page, int dotsPerInch)
{
    const double k = dotsPerInch / 25.4;
    QImage image(qMax(1, qRound(page.width * k)), qMax(1, qRound(page.height * k)), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintReportPage(painter, page);
    painter.end();
    return image;
}
