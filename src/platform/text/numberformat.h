#pragma once

#include <QString>

// Number text by a display format of the grids and reports: "0", "0.00", "0.000", "#,##0.00".
// The digits after the point fix the decimals (halves round away from zero, judged on the
// number as it is printed to 15 significant digits, so 2.675 gives "2.68"); a comma in front of
// the point groups thousands; text before or after the pattern is kept ("0.00元").
// An empty format gives the plain number.
QString FormatNumber(double value, const QString &format);
