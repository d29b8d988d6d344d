#pragma once

#include "support/entrytesting.h"
#include "store/goodsbatch.h"

#include <QString>
#include <QStringList>

// A batch and its siblings: for each of the seven key fields, a batch that differs from it in
// that field alone. Code that matches a batch by fewer than the seven fields touches the
// sibling of a missing field as well.
extern const TestBatch kBatch;
TestBatch SiblingIn(const QString &field);
GoodsKey KeyOf(const TestBatch &b);

// Adds the data column "field" with a row per key field ("spmc" ... "scrq"), for tests that
// repeat their case with each sibling.
void AddSiblingRows();

// The catalogue row and the stock row of a batch: purchase price jhdj, stock sl at value je.
void AddStockedBatch(const TestBatch &b, double jhdj, double sl, double je);

// "sl/je" of every stock row with exactly the batch's seven values, joined by ";" ("" none).
QString StockOf(const TestBatch &b);
// How many catalogue rows carry exactly the batch's seven values.
int CatalogueRowsOf(const TestBatch &b);

// A scratch line (x_djmxlsb) of document djh: the batch, price and quantity; the approval
// number goes into zl as on every document line. Returns its iid.
qint64 AddScratchLine(const QString &djh, const TestBatch &b, double dj, double sl);
