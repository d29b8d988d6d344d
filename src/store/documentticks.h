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

// Every listed header gets the tick `tick`.
void TickDocuments(const ListedDocuments &listed, bool tick);
