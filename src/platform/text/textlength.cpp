/*
 * Builds the messages that tell the operator why a text cannot go into a field, and finds that
 * fault. FieldTextFault checks the length first, so a text that is both too long and broken
 * reports only its length. TextFault::typed then adds what the operator should do about it.
 */
#include "platform/text/textlength.h"

QString TooLongText(const QString &what, qsizetype length)
{
    return QStringLiteral("%1有%2个字符，最多只能容纳%3个字符").arg(what).arg(length).arg(kLongestFieldText);
}

QString TextFault::typed() const
{
    switch (kind) {
    case Kind::None:
        return QString();
    case Kind::TooLong:
        return text + QStringLiteral("，请改短后再输入！");
    case Kind::BadCharacter:
        return text + QStringLiteral("，请改正后再输入！");
    }
    return QString();
}

bool StorableText(const QString &text)
{
    // size() counts UTF-16 units, so a character outside the BMP counts as two toward the limit
    // here, while isValidUtf16 fails on any unpaired surrogate.
    return text.size() <= kLongestFieldText && QStringView(text).isValidUtf16();
}

TextFault FieldTextFault(const QString &what, const QString &text)
{
    if (text.size() > kLongestFieldText)
        return {TextFault::Kind::TooLong, TooLongText(what, text.size())};
    if (QStringView(text).isValidUtf16())
        return {};
    // Half of a surrogate pair is no character: UTF-8 has no form for it. Characters are
    // counted as the operator sees them, a pair as one.
    qsizetype character = 0;
    // For example, "a" followed by a lone high surrogate and then "b" counts a as 1 and reports
    // the surrogate as 第2个字符. A valid pair counts once because i skips its low half.
    for (qsizetype i = 0; i < text.size(); ++i) {
        ++character;
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) {
            return {TextFault::Kind::BadCharacter,
                    QStringLiteral("%1中第%2个字符无法保存（残缺的字符）").arg(what).arg(character)};
        }
    }
    return {};
}
