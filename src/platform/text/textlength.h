#pragma once

#include <QString>

// How long a text a field holds. A line edit takes 32,767 characters unless told otherwise and
// cuts a longer text without a word, so a longer name would be stored cut, or match no stored
// batch. Texts are checked against this before anything is written.
constexpr int kLongestFieldText = 32767;

// "<what>有<n>个字符，最多只能容纳32767个字符": why a text is too long for its field.
QString TooLongText(const QString &what, qsizetype length);
