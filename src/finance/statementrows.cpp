/*
 * Reads the current query row's columns into QVariants that keep null apart from a value, and a
 * parsed date apart from unparsable text; each field-name overload looks up its column.
 */
#include "finance/statementrows.h"

#include "platform/text/datetext.h"
#include "platform/database/dbquery.h"

#include <QDate>

QVariant StoredDate(const Query &q, const QString &field)
{
    return StoredDate(q, q.column(field));
}

QVariant StoredDate(const Query &q, int column)
{
    if (q.isNullAt(column))
        return {};
    const QString text = q.textAt(column);
    if (text.isEmpty())
        return {};
    // Only the first ten characters are parsed, so a time stored after the date is dropped; text
    // that fails to parse is kept unchanged.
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
    return StoredNumber(q, q.column(field));
}

QVariant StoredNumber(const Query &q, int column)
{
    return q.isNullAt(column) ? QVariant() : QVariant(q.floatAt(column));
}
