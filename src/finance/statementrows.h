#pragma once

#include <QString>
#include <QVariant>

class Query;

// Reading the columns of stored rows (documents, money records, statements) on the current
// row of an open query, for copying them into other rows.

// A stored date: a QDate when the text is one ("yyyy-MM-dd"), a null QVariant when the column
// is null or empty, else the text as stored.
QVariant StoredDate(const Query &q, const QString &field);
QVariant StoredDate(const Query &q, int column);
// The date as the statement shows it: "yyyy-MM-dd", a stored text as it is, "" for null.
QString DateShown(const QVariant &date);
// A stored number, or a null QVariant when the column is null.
QVariant StoredNumber(const Query &q, const QString &field);
QVariant StoredNumber(const Query &q, int column);
