#pragma once

#include <QDate>
#include <QString>
#include <functional>

class Query;

// The ticks (sfxz) of document headers that choose the documents of a batch print. A tick is
// the operator's choice, not document data: it is written outside any transaction, and only on
// the headers whose tick changes. Both throw DbError and use DemoDM->qup.

// Every header dated from `from` to `to` loses its tick, whatever its kind or party.
void UntickDocumentsBetween(const QDate &from, const QDate &to);

// Every header that meets `conditions` (a "where" clause over x_djhzb, its parameters bound by
// `bind`) gets the tick `tick`.
void TickDocumentsWhere(const QString &conditions, const std::function<void(Query *)> &bind, bool tick);
