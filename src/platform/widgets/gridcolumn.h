#pragma once

#include <QString>

// One column of a grid: the field it shows, its title, width in pixels, whether it is shown,
// a display format for numbers ("0.00", "0", "#,##0.00"; empty shows the plain value), and
// whether an editable grid keeps this one column from being edited.
struct GridColumn {
    QString field;
    QString title;
    int width = 80;
    bool visible = true;
    QString displayFormat;
    bool readOnly = false;
};
