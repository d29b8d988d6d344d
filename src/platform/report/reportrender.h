#pragma once

#include "platform/report/reportpage.h"

#include <QFont>
#include <QImage>

class QPainter;

// The screen and printer font of a template font. The Windows names that templates use for
// Chinese faces (宋体, 黑体, 楷体, 仿宋) are mapped onto the installed Noto CJK faces.
QFont ReportQFont(const ReportFont &font);

// Paints a prepared page with its top left corner at the painter's origin, millimetres turned
// into the dots of the painter's device.
void PaintReportPage(QPainter &painter, const PreparedPage &page);

// The page as a white picture at the given resolution (for export and for the designer).
QImage RenderReportPage(const PreparedPage &page, int dotsPerInch);
