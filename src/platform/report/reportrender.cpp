#include "platform/report/reportrender.h"

#include "platform/report/reporttemplate.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <map>
#include <tuple>
#include <optional>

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

// A little air between a ruled frame and its text, each side (millimetres).
const double kPad = 0.5;

// Text is measured at a printer's resolution, where the widths of glyphs are nearly exact.
const double kMeasureDpi = 1200;

const QPaintDevice *measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        return image;
    }();
    return &device;
}

double toMm(double dots)
{
    return dots * 25.4 / kMeasureDpi;
}

// The metrics of a template font at a size, made once: a batch of vouchers measures hundreds of
// thousands of texts in a handful of fonts and sizes.
const QFontMetricsF &metricsOf(const ReportFont &font, double size)
{
    static std::map<std::tuple<QString, double, bool>, QFontMetricsF> made;
    const auto key = std::make_tuple(font.family, size, font.bold);
    auto found = made.find(key);
    if (found == made.end()) {
        ReportFont f = font;
        f.size = size;
        found = made.emplace(key, QFontMetricsF(ReportQFont(f), measureDevice())).first;
    }
    return found->second;
}

double textWidth(const QString &text, const ReportFont &font, double size)
{
    const QFontMetricsF &metrics = metricsOf(font, size);
    if (!text.contains(QLatin1Char('\n')))
        return toMm(metrics.horizontalAdvance(text));
    double widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, toMm(metrics.horizontalAdvance(line)));
    return widest;
}

double lineHeight(const ReportFont &font, double size)
{
    return toMm(metricsOf(font, size).lineSpacing());
}

// The text broken into lines no wider than `width` millimetres.
QStringList breakLines(const QString &text, const ReportFont &font, double size, double width)
{
    ReportFont f = font;
    f.size = size;
    const double widthDots = width * kMeasureDpi / 25.4;
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, ReportQFont(f), const_cast<QPaintDevice *>(measureDevice()));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthDots);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace

ReportTextFit FitReportText(const QString &text, const ReportFont &font, double width, bool wordWrap)
{
    ReportTextFit fit;
    fit.fontSize = font.size > 0 ? font.size : 9;
    // Measured widths and printed widths differ by a hair: keep a little room.
    const double room = qMax(0.1, width - 2 * kPad) * 0.98;
    if (text.isEmpty())
        return fit;
    const bool multiLine = text.contains(QLatin1Char('\n'));
    if (!wordWrap && !multiLine) {
        fit.height = lineHeight(font, fit.fontSize);
        double measured = textWidth(text, font, fit.fontSize);
        if (measured <= room)
            return fit;
        // Smaller, a quarter point at a time, down to the readable minimum.
        const double smallest = qMin(fit.fontSize, kReportMinFontSize);
        double size = qMax(smallest, std::floor(fit.fontSize * room / measured * 4) / 4);
        while (size > smallest && textWidth(text, font, size) > room)
            size = qMax(smallest, size - 0.25);
        fit.fontSize = size;
        fit.height = lineHeight(font, size);
        if (textWidth(text, font, size) <= room)
            return fit;
    }
    fit.lines = breakLines(text, font, fit.fontSize, room);
    if (fit.lines.size() <= 1 && !multiLine) {
        fit.lines.clear();
        fit.height = lineHeight(font, fit.fontSize);
        return fit;
    }
    fit.height = fit.lines.size() * lineHeight(font, fit.fontSize) + 2 * kPad;
    return fit;
}

ReportTextFit FitReportTextInCell(const QString &text, const ReportFont &font, double width, double height,
                                  bool wordWrap)
{
    const ReportTextFit fit = FitReportText(text, font, width, wordWrap);
    // Within the cell to the hair: a row that grew by a hundredth would no longer meet the next.
    const auto fits = [height](const ReportTextFit &f) { return f.lines.isEmpty() || f.height <= height; };
    if (fits(fit))
        return fit;
    // The largest size, in quarter points, at which the lines fit: found by halving, since a
    // batch of vouchers fits thousands of cells.
    ReportFont smaller = font;
    const auto tryQuarters = [&](int quarters) {
        smaller.size = quarters / 4.0;
        return FitReportText(text, smaller, width, wordWrap);
    };
    int low = int(std::ceil(ReportLimits::kMinFontSize * 4));
    int high = int(std::floor(fit.fontSize * 4)) - 1;
    std::optional<ReportTextFit> best;
    while (low <= high) {
        const int middle = (low + high) / 2;
        ReportTextFit tried = tryQuarters(middle);
        if (fits(tried)) {
            best = std::move(tried);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best ? *best : fit;
}

QFont ReportQFont(const ReportFont &font)
{
    installSubstitutions();
    QFont f(font.family);
    f.setPointSizeF(font.size > 0 ? font.size : 9);
    f.setBold(font.bold);
    // Without shaping, Latin letters and digits are the font's own character glyphs. Shaped,
    // the CJK faces give them alternate glyphs that no character maps to, and a PDF then holds
    // "XS" where the page shows "XS240315000001": its text layer is built from the characters
    // of the glyphs.
    f.setStyleStrategy(QFont::PreferNoShaping);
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
        if (item.highlight)
            painter.fillRect(rect, QColor(255, 235, 120));
        painter.setFont(ReportQFont(item.font));
        const QRectF inner = rect.adjusted(kPad * kx, 0, -kPad * kx, 0);
        // The text was fitted to its cell when the page was prepared: nothing is clipped, so a
        // hair of difference between measuring and printing never cuts a digit off.
        const int flags = int(toQt(item)) | Qt::TextDontClip;
        if (item.lines.isEmpty()) {
            painter.drawText(inner, flags, item.text);
            continue;
        }
        const double step = QFontMetricsF(painter.font(), device).lineSpacing();
        double y = inner.center().y() - step * item.lines.size() / 2;
        for (const QString &line : item.lines) {
            painter.drawText(QRectF(inner.left(), y, inner.width(), step), flags, line);
            y += step;
        }
    }
    painter.restore();
}

QImage RenderReportPage(const PreparedPage &page, int dotsPerInch)
{
    return RenderReportPage(page, dotsPerInch, QSizeF(page.width, page.height));
}

QImage RenderReportPage(const PreparedPage &page, int dotsPerInch, const QSizeF &paper)
{
    const double k = dotsPerInch / 25.4;
    QImage image(qMax(1, qRound(paper.width() * k)), qMax(1, qRound(paper.height() * k)), QImage::Format_RGB32);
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
