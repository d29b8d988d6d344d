#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
struct GoodsKey;

// Checks of what the operator typed, made before anything is queried or written. A refused
// text is reported in a message box and the edit gets the focus.

// The number in a quantity edit. fieldName names it in the messages: "<fieldName>不能为空！"
// for an empty edit, "<fieldName>“<text>”不是有效的数字！" for a text that is no number.
std::optional<double> ReadNumberEdit(QLineEdit *edit, const QString &fieldName);

// An optional date filter: an empty edit sets no date and passes, a date is read into *date,
// any other text is refused (false).
bool ReadDateFilter(QLineEdit *edit, std::optional<QDate> *date);

// The message for a date text that is not a date.
QString BadDateMessage();

// The batch texts typed on the goods page and the entry pages fit their fields; else the
// operator is told which text is too long ("药品名称有32768个字符，最多只能容纳32767个字符，请改短后再输入！")
// and the answer is false. The edits that take these texts let one character too many through
// (LetTooLongTextThrough), so a longer text arrives here instead of being cut.
bool TypedGoodsKeyFits(const GoodsKey &key);

// The store's check of texts an operation would write (RefuseUnstorableGoodsRow, ...), run
// while the operator can still put them right: a text refused is told in the goods' words
// ("...，请改短后再输入！", "...，请改正后再输入！") and the answer is false.
bool TypedTextsFit(const std::function<void()> &storeCheck);
