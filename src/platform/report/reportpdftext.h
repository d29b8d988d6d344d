#pragma once

#include <QString>

// Qt's PDF writer names each glyph in a font's text layer (its ToUnicode map) by the lowest
// character the font draws with that glyph. A CJK font draws a radical and its ideograph alike,
// so 角, 门, 长, 人 went into the layer as the radicals ⻆, ⻔, ⻓, ⼈, and a search of the archived
// PDF for "门诊" or "角" found nothing. This names those glyphs by their ideographs. The maps
// are text of fixed width: the file keeps its length and its cross-reference table stays true.
// False when the file cannot be read or written back.
bool MendPdfTextLayer(const QString &file);
