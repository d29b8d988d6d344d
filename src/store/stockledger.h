#pragma once

#include "store/goodsbatch.h"

#include <QString>
#include <memory>

class DbStatement;

// The stock ledger: the only code that writes the stock (x_jxcb).
//
// What the ledger keeps:
// - A batch's stock row follows its catalogue row by the seven-field key (GoodsBatchMatch), and
//   every change lands on the rows with exactly that key. A new batch gets its stock row with its
//   catalogue row (goods page, goods import; the document save adds whichever of the two a
//   batch lacks), deleting a batch deletes both, renaming a batch re-keys both.
// - Every saved document line moves the stock row of its own batch, and only that row: a
//   document adds its lines' quantities (inbound) or takes them out (sales); taking a stored
//   version out gives exactly that back. The save makes sure the row exists before it moves it.
// - The stock value je moves with the quantity at the catalogue's purchase price of the batch
//   (jhdj, read when the stock moves; 0 when the catalogue has no such batch). Removing the
//   lines of an import moves the quantity only. A stock-take sets the quantity and revalues it.
// - The stock is not held non-negative: a sale beyond the stock is refused by the entry page
//   under the stock check (FitsStock), never by the ledger.
//
// Every function throws DbError. The writes below are the ledger's primitives, for the store's
// own operations (document save and delete, the catalogue, stock-taking in store/stocktake.h),
// which hold the transaction; no page calls them. Each reads and writes with statements of its
// own, never with a query of the data module that a page may hold open.

// The catalogue's purchase price jhdj of the batch; 0 when the catalogue has no such batch.
double CataloguePurchasePrice(const GoodsKey &key);
// The stored stock quantity of a batch; 0 when it has no stock row.
double StoredStock(const GoodsKey &key);

// Stock set or moved by quantity: the value follows the quantity at the catalogue's purchase
// price, unrounded, so a batch the catalogue lacks is valued 0 (set) or keeps its value
// (moved). Both return the number of stock rows changed.
int SetBatchStock(const GoodsKey &key, double quantity);
int ShiftBatchStock(const GoodsKey &key, double delta);
// Only the quantity moves; the value stays.
int ShiftBatchQuantity(const GoodsKey &key, double delta);

// A new stock row for the batch, with its unit, form, quantity and value.
void AddStockRow(const GoodsKey &key, const QString &dw, const QString &jx, double sl, double je);
// A stock row of zero for the batch when it has none, so that a movement has a row to land on.
void EnsureStockRow(const GoodsKey &key, const QString &dw, const QString &jx);
// Deletes the stock rows of the batch.
void DeleteStockRows(const GoodsKey &key);
// Many batches' stock rows written anew one after another (the goods import): the two
// statements are prepared once and bound for each batch. The caller holds the transaction
// for the writer's life.
class StockRowsAnew {
public:
    StockRowsAnew();
    ~StockRowsAnew();
    StockRowsAnew(const StockRowsAnew &) = delete;
    StockRowsAnew &operator=(const StockRowsAnew &) = delete;

    // The batch's stock rows deleted, and one row added with the unit, form, quantity and value.
    void replace(const GoodsKey &key, const QString &dw, const QString &jx, double sl, double je);

private:
    std::unique_ptr<DbStatement> m_delete;
    std::unique_ptr<DbStatement> m_insert;
};

// The stock rows of `old` take the key `renamed` and the form jx (a batch renamed in its
// dialog) ...
void RekeyStock(const GoodsKey &old, const GoodsKey &renamed, const QString &jx);
// ... or one key column (named as in GoodsBatchFields()) set to text (a cell edited in the grid).
void RekeyStockColumn(const GoodsKey &old, const QString &column, const QString &text);

// Whether a sales line of `quantity` of the batch fits the stock: the stored stock, plus what
// the stored version of document `number` took out of it (saving the document again on the
// sales page gives that back first: outbound lines come back in, inbound lines go out), must
// cover the quantity together with the scratch lines (x_djmxlsb) of the batch already on the
// document, other than the line with id `exceptIid`.
bool FitsStock(const GoodsKey &key, double quantity, const QString &number, qint64 exceptIid = -1);
