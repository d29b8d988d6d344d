#pragma once

#include "store/goodsbatch.h"

#include <QDate>
#include <QString>

// Stock-taking and the opening stock: the two ways a person sets a batch's stock by hand. Each
// is one operation of the store, in its own transaction, announcing Stock.
//
// What they keep:
// - A stock-take record (x_ckpdb) stands only with the one stock row it sets: when the stock
//   holds no row of the batch, or several, the count is refused and nothing is written.
// - The counted quantity is the batch's stock afterwards, valued at the catalogue's purchase
//   price (the ledger's SetBatchStock).
// - Deleting a record takes its difference (counted less book) back out of whatever the stock
//   is now; the record and the stock change together.
// - Texts are stored whole and as typed (store/storetext.h).

// A count as the operator records it.
struct StockCount {
    GoodsKey key;
    QString dw;         // unit
    QString jx;         // form
    double book = 0;    // kcsl: the stock the operator saw
    double counted = 0; // pdsl
    QString note;       // bz
    QDate day;          // drq
};

// Records the count and sets the batch's stock to it. Throws DbError ("库存中没有所选的批次，
// 盘点数据没有保存！", "库存中有2条相同批次的记录，盘点数据没有保存！", or TextRefused).
void TakeStock(const StockCount &count);

// Deletes stock-take record `iid` and takes its difference back out of the stock. A record
// that is gone already changes nothing.
void DeleteStockCount(qint64 iid);

// The opening stock of a batch: its quantity, valued at the catalogue's purchase price.
void SetOpeningStock(const GoodsKey &key, double quantity);
