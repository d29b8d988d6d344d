#include "platform/text/pinyin.h"

#include "platform/text/gbk.h"
#include "platform/text/pinyintable.h"

namespace {

// One-byte characters kept in the mnemonic: printable ASCII except the space, ' , / ; = \ _ `
// { | } ~, which operators never type when searching.
bool keptSingleByte(quint8 b)
{
    return (b >= 0x21 && b <= 0x26) || (b >= 0x28 && b <= 0x2B) || (b >= 0x2D && b <= 0x2E)
           || (b >= 0x30 && b <= 0x3A) || b == 0x3C || (b >= 0x3E && b <= 0x5B)
           || (b >= 0x5D && b <= 0x5E) || (b >= 0x61 && b <= 0x7A);
}

// The number of a symbol within a run of numbered symbols that starts at trail byte first.
QString ordinal(quint8 trail, quint8 first)
{
    return QString::number(trail - first + 1);
}

// Row 0xA2: the numbered symbols read as their number.
QString numberedSymbol(quint8 trail)
{
    if (trail >= 0xA1 && trail <= 0xAA) // ⅰ-ⅹ
        return ordinal(trail, 0xA1);
    if (trail >= 0xB1 && trail <= 0xC4) // ⒈-⒛
        return ordinal(trail, 0xB1);
    if (trail >= 0xC5 && trail <= 0xD8) // ⑴-⒇
        return ordinal(trail, 0xC5);
    if (trail >= 0xD9 && trail <= 0xE2) // ①-⑩
        return ordinal(trail, 0xD9);
    if (trail >= 0xE5 && trail <= 0xEE) // ㈠-㈩
        return ordinal(trail, 0xE5);
    if (trail >= 0xF1 && trail <= 0xFC) // Ⅰ-Ⅻ
        return ordinal(trail, 0xF1);
    return QString();
}

// Row 0xA3: full-width ASCII reads as its half-width twin where the one-byte rule would keep
// it as a letter, digit, parenthesis or square bracket.
QString fullWidthAscii(quint8 trail)
{
    if (trail == 0xA8 || trail == 0xA9 || (trail >= 0xB0 && trail <= 0xB9) || (trail >= 0xC1 && trail <= 0xDB)
        || trail == 0xDD || (trail >= 0xE1 && trail <= 0xFA))
        return QString(QChar(trail - 0x80));
    return QString();
}

// Row 0xA6: Greek capitals (A1-B8) and small letters (C1-D8) read the same.
QString greekLetter(quint8 trail)
{
    static const char *const names[24] = {"a", "b",  "g", "d", "e", "z", "e",  "th", "i",  "k",  "l",  "m",
                                          "n", "x",  "o", "p", "r", "s", "t",  "u",  "ph", "kh", "ps", "o"};
    if (trail >= 0xA1 && trail <= 0xB8)
        return QString::fromLatin1(names[trail - 0xA1]);
    if (trail >= 0xC1 && trail <= 0xD8)
        return QString::fromLatin1(names[trail - 0xC1]);
    return QString();
}

QString doubleByteReading(quint8 lead, quint8 trail)
{
    switch (lead) {
    case 0xA2:
        return numberedSymbol(trail);
    case 0xA3:
        return fullWidthAscii(trail);
    case 0xA6:
        return greekLetter(trail);
    default:
        break;
    }
    // 0xFF is neither a lead nor a trail byte of GBK and lies outside the table.
    if (lead > kPinyinLeadLast || trail > kPinyinTrailLast)
        return QString();
    const quint16 entry = kPinyinIndex[(lead - kPinyinLeadFirst) * kPinyinColumns + (trail - kPinyinTrailFirst)];
    return QString::fromLatin1(kPinyinSyllables[entry]);
}

} // namespace

bool IsDoubleByteLead(quint8 byte)
{
    return byte >= 0x81;
}

QString PinyinOfChar(QByteArrayView character)
{
    if (character.isEmpty())
        return QString();
    const auto first = static_cast<quint8>(character[0]);
    if (character.size() >= 2) {
        const auto second = static_cast<quint8>(character[1]);
        if (IsDoubleByteLead(first) && second >= 0x40)
            return doubleByteReading(first, second);
    }
    // One byte, or a lead byte with a byte below 0x40 after it: the first byte alone decides,
    // and a lead byte gives nothing.
    return keptSingleByte(first) ? QString(QChar(first)) : QString();
}

QString PinyinInitialOfChar(QByteArrayView character)
{
    return PinyinOfChar(character).left(1);
}

QString PinyinInitials(const QString &text)
{
    // A character outside GBK has no reading: it gives no initial, as the few GBK characters
    // without one do, and no '?' (a typed question mark is kept).
    return PinyinInitialsOfGbk(ToGbkOmitting(text));
}

QString PinyinInitialsOfGbk(QByteArrayView bytes)
{
    QString initials;
    initials.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<quint8>(bytes[i]);
        const qsizetype step = IsDoubleByteLead(lead) && i + 1 < bytes.size() ? 2 : 1;
        // Plain characters straight from the tables: names are mostly hanzi and ASCII, and a
        // catalogue has many names, so these skip building the whole reading.
        if (step == 1 && lead < 0x80) {
            if (keptSingleByte(lead))
                initials += QChar(lead);
        } else if (step == 2 && lead != 0xA2 && lead != 0xA3 && lead != 0xA6 && lead <= kPinyinLeadLast
                   && static_cast<quint8>(bytes[i + 1]) >= kPinyinTrailFirst
                   && static_cast<quint8>(bytes[i + 1]) <= kPinyinTrailLast) {
            const auto trail = static_cast<quint8>(bytes[i + 1]);
            const char first = kPinyinSyllables[kPinyinIndex[(lead - kPinyinLeadFirst) * kPinyinColumns
                                                              + (trail - kPinyinTrailFirst)]][0];
            if (first)
                initials += QChar(first);
        } else {
            initials += PinyinInitialOfChar(bytes.sliced(i, step));
        }
        i += step;
    }
    return initials;
}
