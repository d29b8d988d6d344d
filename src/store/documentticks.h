#pragma once

#include <QDate>
#include <QString>

// The ticks (sfxz) of document headers that choose the documents of a batch print. A tick is
// the operator's choice, not document data: it is written outside any transaction, and only on
// the headers whose tick changes. Both throw DbError.

// Every header dated from `from` to `to` loses its tick, whatever its kind or party.
void UntickDocumentsBetween(const QDate &from, const QDate &to);

// The headers the document summary lists: dated from `from` to `to`, whose party name or its
// initials starts with `party`, whose number starts with `number` ("" any) and of kind `kind`
// ("入库单", "出库单"; "" any).
struct ListedDocuments {
    QString party;
    QString number;
    QDate from, to;
    QString kind;
};

// The conditions (" where ...") over x_djhzb that choose the listed headers, as the summary
// lists them and the ticks choose them: a party typed by the start of its name or initials,
// when few documents bear it, is read through the two name indexes, not by walking the
// period's documents.
QString ListedDocumentsWhere(const ListedDocuments &listed);
// Binds the listed values to a statement (a query or a prepared statement) over those conditions.
template <class Statement>
void BindListedDocuments(Statement &statement, const ListedDocuments &listed)
{
    statement.setText(QStringLiteral("khmc"), listed.party + QLatin1Char('%'));
    statement.setText(QStringLiteral("khzjh"), listed.party + QLatin1Char('%'));
    if (!listed.number.isEmpty())
        statement.setText(QStringLiteral("djh"), listed.number + QLatin1Char('%'));
    statement.setValue(QStringLiteral("rq0"), listed.from);
    statement.setValue(QStringLiteral("rq1"), listed.to);
    if (!listed.kind.isEmpty())
        statement.setText(QStringLiteral("djlx"), listed.kind);
}

// Every listed header gets the tick `tick`.
void TickDocuments(const ListedDocuments &listed, bool tick);
