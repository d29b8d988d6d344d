#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Number formats of Excel 97 family workbooks, as far as telling a date from a number needs.

// Whether a built-in format index (one the workbook uses without a FORMAT record of its own)
// shows a date: the international 14-17 and 22, and the date formats Chinese versions of the
// spreadsheet program add (27-31, 36, 50-54, 57, 58; the others of those ranges are times).
bool IsBuiltInDateFormat(int index);

// Whether a format code shows a date: outside quoted texts, brackets ([Red], [$-804]) and
// escaped characters it holds a year (y), a month together with a day (m with d; m alone may
// be minutes), or one of 年/月/日. "yyyy-mm-dd", "YYYY\"年\"M\"月\"D\"日\"", "d-mmm" are dates;
// "h:mm", "0.00", "\"yd\"0" are not.
bool IsDateFormatCode(const QString &code);

// The day of a serial date number (its fraction, the time of day, left out). base1904: the
// workbook counts from 1904-01-01 (day 0) instead of from 1900-01-01 (day 1, with the day
// 1900-02-29 that spreadsheet programs count for compatibility: 60 is taken as 1900-02-28).
// Nothing for a number no date can have (negative, or after 9999-12-31).
std::optional<QDate> SerialDate(double serial, bool base1904);
