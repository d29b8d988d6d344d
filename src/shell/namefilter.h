#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Whether a filter on a name and its initials, `(name like pattern or initials like pattern)`,
// leads a statement over a kind's period of the stored lines (x_djmxb) or document headers
// (x_djhzb): the pattern begins with no wildcard and selects few rows. Then the caller puts the
// kind and date terms behind a unary plus (IndexedColumn) and the planner reads the two name
// indexes instead of walking the period. Read through an index, each row costs a lookup of its
// own, so a name found on a large share of the table (the start of a city most customers bear)
// walks the period as before: "few" is a tenth of a busy year, where reading through the name
// costs about what walking the year's kind does.
bool NameFilterLeads(const QString &table, const QString &name, const QString &initials, const QString &pattern);

// Whether a period of the stored lines is read through the date index: a short one is, a long
// one (or one open at an end) reads the lines themselves, which costs less than looking up most
// of a year's lines one by one.
bool PeriodReadByDate(const std::optional<QDate> &from, const std::optional<QDate> &to);
