#pragma once

#include "platform/widgets/gridcolumn.h"

// A column of the report grids: field, title, width and an optional display format.
inline GridColumn ReportColumn(const char *field, const char *title, int width, const char *format = "")
{
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = QString::fromUtf8(title);
    c.width = width;
    c.displayFormat = QString::fromLatin1(format);
    return c;
}
