#pragma once

#include <QString>

// How long a text a field holds. A line edit takes 32,767 characters unless told otherwise and
// cuts a longer text without a word, so a longer name would be stored cut, or match no stored
// batch. Texts are checked against this before anything is written.
constexpr int kLongestFieldText = 32767;

// "<what>有<n>个字符，最多只能容纳32767个字符": why a text is too long for its field.
QString TooLongText(const QString &what, qsizetype length);

// Why a text cannot be stored in a field as it stands, told for the operator. Two faults: it is
// longer than a field holds, or it holds half of a character (a lone UTF-16 surrogate, as a
// damaged workbook cell may), which the database would keep as "?" and never give back as typed.
struct TextFault {
    enum class Kind { None, TooLong, BadCharacter };
    Kind kind = Kind::None;
    // "<what>有32768个字符，最多只能容纳32767个字符" / "<what>中第<n>个字符无法保存（残缺的字符）"
    QString text;

    explicit operator bool() const { return kind != Kind::None; }
    // The text with what the operator is asked to do about it: "，请改短后再输入！" for a text
    // too long, "，请改正后再输入！" for a broken character.
    QString typed() const;
};

// Whether `text` can be stored as it stands (the quick test; FieldTextFault says why not).
bool StorableText(const QString &text);
// The fault of `text` in a field that `what` names; none when it can be stored as it stands.
TextFault FieldTextFault(const QString &what, const QString &text);
