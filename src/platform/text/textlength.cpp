#include "platform/text/textlength.h"

QString TooLongText(const QString &what, qsizetype length)
{
    return QStringLiteral("%1有%2个字符，最多只能容纳%3个字符").arg(what).arg(length).arg(kLongestFieldText);
}
