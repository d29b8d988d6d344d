#pragma once

#include "store/goodsbatch.h"
#include "store/stockledger.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class DbStatement;
class Query;

// The goods catalogue (x_spmcb): the only code that writes it. The document save
// (store/documentstore.h) adds through it the batches a document brings.
//
// What the catalogue keeps:
// - A batch's catalogue row and its stock row (x_jxcb) carry the same seven-field key: a batch
//   renamed on the goods page takes its stock row along, a batch may not take the key of another
//   one (GoodsKeyTaken), and deleting a batch deletes its stock row in the same statement
//   sequence, so no stock is left that no catalogue row names.
// - A batch entered on the goods page or imported gets its stock row at once (empty, or the
//   imported opening stock); a batch entered again keeps its stock.
// - The pinyin initials pyzjh always follow the name.
// - The pinyin key pypx always follows the name and the package size (PinyinSortKey of spmc,
//   xhgg): every insert and every change of either writes it in the same statement sequence.
//   A row written by another tool has none until the program's next opening fills it in
//   (shell/schemaupgrade.h).
//
// Every function throws DbError and uses DemoDM's statement queries (qcx, qup, qin).

// A catalogue row as the goods page, the import and the document save write it.
struct GoodsBatchRow {
    GoodsKey key;
    QString dw;   // unit
    QString jx;   // form
    double dj = 0;   // sales price
    double jhdj = 0; // purchase price
    QString spbh; // barcode
};

// Adds a catalogue row for the batch (no stock row). The caller holds the transaction.
void AddCatalogueRow(const GoodsBatchRow &row);

// The goods page's save, in one transaction: a batch that exists is written anew (its stock
// row stays; it keeps its stored barcode when the row's barcode is empty or was only copied
// from another batch); a new batch gets an empty stock row with it.
void SaveGoodsBatch(const GoodsBatchRow &row, bool barcodeCopiedFromOther);

// The goods import's writer. Its statements are prepared once, when the import starts, and
// bound for every row: a workbook of 50,000 rows parsed four statements a row before. The
// caller holds the import's transaction for the importer's life.
class GoodsImporter {
public:
    GoodsImporter();
    ~GoodsImporter();
    GoodsImporter(const GoodsImporter &) = delete;
    GoodsImporter &operator=(const GoodsImporter &) = delete;

    // One row: whatever the catalogue and the stock hold under the key is replaced by the row
    // and an opening stock of `quantity` valued at the row's purchase price.
    void import(const GoodsBatchRow &row, double quantity);

private:
    std::unique_ptr<DbStatement> m_delete;
    std::unique_ptr<DbStatement> m_insert;
    StockRowsAnew m_stock;
};

// The batches leave the stock and the catalogue together, all of them or none (one
// transaction). Stored documents that name them keep their lines.
void DeleteGoodsBatches(const QList<GoodsKey> &keys);

// The catalogue row `iid` (whose key was `old`) takes the values of `renamed` (its unit stays)
// and its stock row takes the new key and form along, in one transaction. The caller has checked that the
// new key is not taken.
void RenameGoodsBatch(qint64 iid, const GoodsKey &old, const GoodsBatchRow &renamed);

// The sales price of the catalogue row `iid`. The caller holds the transaction.
void SetGoodsSalesPrice(qint64 iid, double price);
// A sale sets the sales price of a batch whose catalogue row has none (0) yet.
void SetMissingSalesPrice(const GoodsKey &key, double price);

// Ticks (sfxz) every batch of the catalogue, listed or not, or unticks them all. Only the rows
// whose tick changes are written: most visits find none, and a catalogue has 100,000 rows.
void TickAllGoods(bool tick);
inline void ClearGoodsTicks() { TickAllGoods(false); }

// One cell of catalogue row `iid` (whose key is `old`) edited in the goods grid, in one
// transaction. A batch renamed there takes its stock row along; it may not take the key of
// another batch (DbError with kGoodsBatchTakenMessage), lose its name (DbError
// "商品名称不能为空！") nor take a text longer than a field holds (DbError with
// TooLongGoodsKeyText). Returns the initials of a new name (the grid shows them), else "".
QString EditGoodsCell(qint64 iid, const GoodsKey &old, const QString &field, const QVariant &value);
