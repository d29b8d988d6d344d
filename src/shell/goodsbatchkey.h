#pragma once

#include <QString>
#include <QStringList>

// The seven columns that name a goods batch (store/goodsbatch.h says what a batch is), for
// reads below the store that pair a batch's rows of two tables, as the goods search pairs a
// catalogue row with its stock row.

// The key columns: name, package size, batch number, expiry, approval number, manufacturer,
// production date.
const QStringList &GoodsBatchFields();

// Conditions that pair the rows of two tables (or aliases) of one batch, for joins: all seven
// columns equal.
QString GoodsBatchJoin(const QString &left, const QString &right);
