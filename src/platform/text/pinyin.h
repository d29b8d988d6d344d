#pragma once

#include <QByteArrayView>
#include <QString>

// Pinyin initials: the mnemonic stored beside every searchable name (阿莫西林胶囊 -> amxljn),
// one letter per Chinese character, with digits and most ASCII punctuation kept.
// The work is done on GBK bytes, where a byte of 0x81 or more followed by another byte
// starts a two-byte character.

// The mnemonic of text: "阿莫西林胶囊(0.25g)" -> "amxljn(0.25g)", "维生素B" -> "wssB".
// Characters without a reading (spaces, commas, full-width punctuation) add nothing.
QString PinyinInitials(const QString &text);

// The same for text already in GBK bytes. A lead byte at the very end gives nothing; a lead
// byte followed by a byte below 0x40 gives nothing and takes that byte with it.
QString PinyinInitialsOfGbk(QByteArrayView bytes);

// The first letter of PinyinOfChar, or empty.
QString PinyinInitialOfChar(QByteArrayView character);

// The reading of one character of one or two GBK bytes ("长" -> "zhang", "Θ" -> "th",
// "⑩" -> "10", "Ａ" -> "A"); empty when it has none.
QString PinyinOfChar(QByteArrayView character);

// The byte is 0x81 or more, so with a byte after it it makes one two-byte character.
bool IsDoubleByteLead(quint8 byte);
