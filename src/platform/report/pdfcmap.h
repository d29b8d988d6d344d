#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// A font's text layer in a PDF (its ToUnicode CMap): the characters each glyph code of the
// font stands for. Characters beyond the basic plane are written as UTF-16 pairs, as PDF reads
// them.
QMap<int, QString> ReadToUnicodeMap(const QByteArray &cmap);
QByteArray WriteToUnicodeMap(const QMap<int, QString> &map);
