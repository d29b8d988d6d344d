#pragma once

#include <QString>
#include <QStringList>

// Qt's PDF writer names each glyph in a font's text layer (its ToUnicode map) by the lowest
// character of the basic plane that the font draws with that glyph. A CJK font draws a radical
// and its ideograph alike, so 户 went into the layer as the radical ⼾ and 彐 as ⺕, and a
// character beyond the basic plane (𫫇) not at all: a search of the archived PDF for 客户
// found nothing. The font cannot tell which of two characters a shared glyph stood for; the
// program that drew it can.
//
// This writes the text layer from what was drawn. `runs` are the runs of text the pages drew,
// in order (DrawnTextRuns): the PDF holds one text object per run, each glyph of which stands
// for one character of the run. Each glyph is then named by the character drawn with it; a
// glyph drawn for two different characters in the same file is named by the one drawn most,
// and where it stands for the other it carries that character as its actual text. The empty
// box a font draws for a character no installed font has carries its character the same way,
// so the layer says what was stored also where the page shows a box. When the text objects do
// not match the runs, the maps stay as they were.
//
// Fonts embedded as subsets get the subset tag in their names as well ("QNAAAA+NotoSerifCJKsc-
// Regular"): Qt puts it in the font descriptor only, where readers do not look for it.
// False when the file cannot be read or written back.
bool WritePdfTextLayer(const QString &file, const QStringList &runs);
