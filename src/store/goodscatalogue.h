#pragma once

#include "store/goodsbatch.h"
#include "store/stockledger.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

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
// - Its texts are stored whole and as typed: every operation below that writes a row or a cell
//   refuses one longer than a field holds or with a broken character (TextRefused,
//   store/storetext.h) before it writes anything.
// - The pinyin key pypx always follows the name and the package size (PinyinSortKey of spmc,
//   xhgg): every insert and every change of either writes it in the same statement sequence.
//   A row written by another tool has none until the program's next opening fills it in
//   (shell/schemaupgrade.h).
//
// Every function throws DbError, and reads and writes with statements of its own.

// A catalogue row as the goods page, the import and the document save write it.
struct GoodsBatchRow {
    GoodsKey key;
    QString dw;   // unit
    QString jx;   // form
    double dj = 0;   // sales price
    double jhdj = 0; // purchase price
    QString spbh; // barcode
};

// Throws TextRefused for the first text of the row that cannot be stored as it stands; index
// is the row's place in an import's list, else -1.
void RefuseUnstorableGoodsRow(const GoodsBatchRow &row, int index = -1);

// Adds a catalogue row for the batch (no stock row): the document save's primitive, which
// holds the transaction.
void AddCatalogueRow(const GoodsBatchRow &row);

// The goods page's save, in one transaction: a batch that exists is written anew (its stock
// row stays; it keeps its stored barcode when the row's barcode is empty or was only copied
// from another batch); a new batch gets an empty stock row with it.
void SaveGoodsBatch(const GoodsBatchRow &row, bool barcodeCopiedFromOther);

// One row of a goods import: the batch and its opening stock; none when the sheet has no
// stock column (the program's own export has none).
struct ImportedGoods {
    GoodsBatchRow row;
    std::optional<double> stock;
};

// The goods import, in one transaction: every row's texts are checked first (the first fault
// refuses the whole import with the row's index, nothing written); then each row replaces
// whatever the catalogue holds under its key. With a stock the batch's stock row is written
// anew with it, valued at the row's purchase price; without one the batch keeps the stock it
// has (its unit and form follow the row), and a new batch gets an empty stock row.
// progress(i) is told each row's index as the import comes to it.
void ImportGoods(const QList<ImportedGoods> &rows, const std::function<void(int done)> &progress = {});

// The batches leave the stock and the catalogue together, all of them or none (one
// transaction). Stored documents that name them keep their lines.
void DeleteGoodsBatches(const QList<GoodsKey> &keys);

// The catalogue row `iid` (whose key was `old`) takes the values of `renamed` (its unit stays)
// and its stock row takes the new key and form along, in one transaction. The caller has checked that the
// new key is not taken.
void RenameGoodsBatch(qint64 iid, const GoodsKey &old, const GoodsBatchRow &renamed);

// The goods page's price change, in one transaction: each catalogue row of `iids` takes a
// sales price `percent` per cent above its purchase price, in cents. progress(i) is told each
// row's index.
void RaiseSalesPrices(const QList<qint64> &iids, double percent, const std::function<void(int done)> &progress = {});
// A sale sets the sales price of a batch whose catalogue row has none (0) yet.
void SetMissingSalesPrice(const GoodsKey &key, double price);

// Ticks (sfxz) every batch of the catalogue, listed or not, or unticks them all. Only the rows
// whose tick changes are written: most visits find none, and a catalogue has 100,000 rows.
void TickAllGoods(bool tick);
inline void ClearGoodsTicks() { TickAllGoods(false); }

// One cell of catalogue row `iid` (whose key is `old`) edited in the goods grid, in one
// transaction. A batch renamed there takes its stock row along; it may not take the key of
// another batch (DbError with kGoodsBatchTakenMessage), lose its name (DbError
// "商品名称不能为空！") nor take a text that cannot be stored as it stands (TextRefused). Returns the initials of a new name (the grid shows them), else "".
QString EditGoodsCell(qint64 iid, const GoodsKey &old, const QString &field, const QVariant &value);
