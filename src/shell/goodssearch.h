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

// Whether an open goods search may have left matches out.
bool GoodsSearchCapped(const Query *query);
