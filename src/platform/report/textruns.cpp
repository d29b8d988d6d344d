#include "platform/report/textruns.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

namespace {

// Draws nothing and keeps the text of every run it is handed.
class RunEngine : public QPaintEngine {
public:
    RunEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QStringList runs;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override { runs << item.text(); }
    Type type() const override { return QPaintEngine::User; }
};

class RunDevice : public QPaintDevice {
public:
    explicit RunDevice(int dotsPerInch) : m_dpi(dotsPerInch) {}

    QPaintEngine *paintEngine() const override { return &m_engine; }
    QStringList runs() const { return m_engine.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // A page of a metre square at the given resolution: larger than any form.
        const int side = m_dpi * 40;
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return side;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return QPaintDevice::metric(metric);
    }

private:
    int m_dpi;
    mutable RunEngine m_engine;
};

} // namespace

QStringList DrawnTextRuns(const std::function<void(QPainter &)> &paint, int dotsPerInch)
{
    RunDevice device(qMax(1, dotsPerInch));
    QPainter painter(&device);
    paint(painter);
    painter.end();
    return device.runs();
}
