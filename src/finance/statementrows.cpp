#include "finance/statementrows.h"

#include "platform/text/datetext.h"
#include "platform/database/dbquery.h"

#include <QDate>

QVariant StoredDate(const Query &q, const QString &field)
{
    if (q.isNull(field))
        return {};
    const QString text = q.text(field);
    if (text.isEmpty())
        return {};
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? QVariant(date) : QVariant(text);
}

QString DateShown(const QVariant &date)
{
    if (date.typeId() == QMetaType::QDate)
        return DateText(date.toDate());
    return date.toString();
}

QVariant StoredNumber(const Query &q, const QString &field)
{
    return q.isNull(field) ? QVariant() : QVariant(q.asFloat(field));
}
