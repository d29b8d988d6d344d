#pragma once

#include <QString>

class Query;

// The most rows a goods search lists. A short text matches most of a large catalogue: the list
// then shows the first rows in its order, and typing on narrows it.
constexpr int kGoodsSearchCap = 1000;

enum class GoodsOrder { NameAndSize, Expiry, BatchNumber };

// Opens the catalogue batches with their stock whose name, pinyin initials or package size (and
// with batchNumbers, batch number) contain text, or whose barcode starts with it, in the given
// order, at most kGoodsSearchCap of them.
void OpenGoodsSearch(Query *query, const QString &text, bool batchNumbers, GoodsOrder order);

// Whether the goods search the query holds left matches out: a batch past the cut that the
// list would show, found the way the list finds its rows. False for a query that holds no goods
// search (another statement was opened on it since).
bool GoodsSearchCapped(const Query *query);
