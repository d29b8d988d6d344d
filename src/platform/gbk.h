#pragma once

#include <QByteArray>
#include <QString>

// GBK (code page 936) at the program's boundaries: the settings file, .xls cells, pinyin.
// Characters GBK cannot hold become '?'.
QByteArray ToGbk(const QString &text);
// The same, leaving out the characters GBK cannot hold (emoji, rare ideographs): for work on
// the characters themselves, where a '?' would pass for a typed question mark.
QByteArray ToGbkOmitting(const QString &text);
QString FromGbk(const QByteArray &bytes);
// The GBK bytes of text, cut after the last whole character that fits in maxBytes.
QByteArray ToGbkLimited(const QString &text, int maxBytes);
