#pragma once

#include "platform/report/reporttemplate.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// One text of a prepared page: its expressions replaced by values, its rectangle in
// millimetres from the page's top left corner.
struct PlacedText {
    QRectF rect;
    QString text;
    ReportFont font;
    ReportAlign align = ReportAlign::Left;
    bool frame = false;
    bool wordWrap = false;
    // The lines the text breaks into when it does not fit on one (empty: one line as it stands).
    QStringList lines;
    bool highlight = false; // a match of the preview's search, shown on a coloured ground
};

// A page as the engine prepared it, ready to be shown, printed or exported.
struct PreparedPage {
    double width = 210;
    double height = 297;
    QList<PlacedText> items;

    // The non-empty texts of the page in reading order (top to bottom, then left to right).
    QStringList texts() const;
    // The same texts, one a line.
    QString text() const;
};
