#pragma once

#include "platform/report/reporttemplate.h"

#include <QLabel>
#include <QList>
#include <QPointF>
#include <QRectF>

// The designer's picture of a template: the bands one below the other, each under a strip with
// its caption, every object framed and showing its text as written. A click on an object
// selects it; dragging it moves it, dragging its lower right corner resizes it.
class ReportDesignCanvas : public QLabel {
    Q_OBJECT
public:
    explicit ReportDesignCanvas(QWidget *parent = nullptr);

    void showTemplate(const ReportTemplate &report, int selectedBand, int selectedObject);

    // The object's rectangle on the canvas in dots (null when it is not shown), for the
    // designer's own use and for tests that drag it.
    QRect objectArea(int band, int object) const;

    // Dots per millimetre of the picture.
    static double dotsPerMm();

signals:
    void objectClicked(int band, int object);
    // The selected object dragged by `delta` millimetres since the press: moved, or resized by
    // its lower right corner.
    void objectDragged(int band, int object, QPointF delta, bool resize);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Hit {
        QRectF rect; // millimetres
        int band;
        int object;
    };
    QList<Hit> m_hits;
    // The drag under way: the object, where the press was (millimetres), move or resize.
    int m_dragBand = -1;
    int m_dragObject = -1;
    QPointF m_pressed;
    bool m_resize = false;
};
