#pragma once

#include "platform/report/reporttemplate.h"

#include <QLabel>
#include <QList>
#include <QRectF>

// The designer's picture of a template: the bands one below the other, each under a strip with
// its caption, every object framed and showing its text as written. A click on an object
// selects it.
class ReportDesignCanvas : public QLabel {
    Q_OBJECT
public:
    explicit ReportDesignCanvas(QWidget *parent = nullptr);

    void showTemplate(const ReportTemplate &report, int selectedBand, int selectedObject);

signals:
    void objectClicked(int band, int object);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Hit {
        QRectF rect; // millimetres
        int band;
        int object;
    };
    QList<Hit> m_hits;
};
