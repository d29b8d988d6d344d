#pragma once

#include <QDate>
#include <QString>
#include <initializer_list>
#include <optional>

class QWidget;

// What the operator typed into a number or date field, checked before anything is written.
// A refused text is reported under the caption "提示" and gives no value.

// "<what>“<text>”不是有效的数字！" / "<what>“<text>”不是有效的日期！"
QString NotANumberText(const QString &what, const QString &text);
QString NotADateText(const QString &what, const QString &text);

void InputMessage(const QString &text);
std::optional<double> TypedNumber(const QString &text, const QString &what);
std::optional<QDate> TypedDate(const QString &text, const QString &what);

// Lets line edits and editable combo boxes take one character more than a field holds
// (kLongestFieldText of platform/text/textlength.h): a text too long for its field then reaches
// the check that refuses it, instead of being cut short where nobody sees it.
void LetTooLongTextThrough(std::initializer_list<QWidget *> edits);
