#pragma once

#include <QString>

class Query;

// The seven values that name one goods batch in the catalogue (x_spmcb), the stock (x_jxcb)
// and the stock-take records (x_ckpdb).
struct GoodsKey {
    QString spmc;
    QString xhgg;
    QString ph;
    QString yxrq;
    QString pzwj;
    QString scrq;
    QString sccj;
};

// The key from the current row of a query whose rows carry the key columns under their names.
GoodsKey GoodsKeyOf(const Query &row);

// The catalogue's purchase price jhdj of the batch; 0 when the catalogue has no such batch.
// Uses DemoDM->qy and closes it again. Throws DbError.
double CataloguePurchasePrice(const GoodsKey &key);

// Stock set or moved outside documents (stock-take, opening stock). The value follows the
// quantity at the catalogue's purchase price, unrounded, so a batch the catalogue lacks is
// valued 0 (set) or keeps its value (moved). Both use DemoDM->qy and DemoDM->qup and throw
// DbError; a caller that writes more than this one statement runs them in its transaction.
// Both return the number of stock rows changed.
int SetBatchStock(const GoodsKey &key, double quantity);
int ShiftBatchStock(const GoodsKey &key, double delta);
