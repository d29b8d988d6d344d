#pragma once

#include "shell/goodsbatchkey.h" // GoodsBatchFields, GoodsBatchJoin

#include <QString>
#include <QStringList>

class DbStatement;
class Query;

// One goods batch and the key that names it.
//
// A batch is named by seven texts: name, package size, batch number, expiry, approval number,
// manufacturer and production date. The catalogue (x_spmcb), the stock (x_jxcb), the stock-take
// records (x_ckpdb) and the last prices (x_jyb) carry them under these column names; document
// lines (x_djmxb, and the scratch lines x_djmxlsb) carry the approval number in zl. Rows of
// different tables belong to the same batch only by equal values of all seven (compared without
// letter case, as every text column is): there is no id between them. Two batches that differ
// in any one of the seven are different articles with their own stock.
//
// Every statement that matches a batch takes its condition from GoodsBatchMatch() (or
// DocumentLineMatch() over document lines), so no part of the program can match a batch by
// fewer than its seven fields.
struct GoodsKey {
    QString spmc; // name
    QString xhgg; // package size
    QString ph;   // batch number
    QString yxrq; // expiry, as typed
    QString pzwj; // approval number
    QString sccj; // manufacturer
    QString scrq; // production date, as typed

    // The key of a query's row whose key columns bear their own names (catalogue, stock, stock
    // take), as the query holds it (before a post changes it); by default of its current row.
    static GoodsKey OfRow(const Query &query, int row = -1);
    // The key of the current row of a query over document lines: the approval number is zl.
    static GoodsKey OfLine(const Query &line);
    // Binds the seven parameters named as the columns, each followed by suffix (":spmc1").
    void bind(Query &statement, const QString &suffix = QString()) const;
    void bind(DbStatement &statement, const QString &suffix = QString()) const;
    // The same key with one column (named as in GoodsBatchFields(), any case) set to value.
    GoodsKey with(const QString &field, const QString &value) const;
    bool operator==(const GoodsKey &other) const = default;
};

// The key columns are GoodsBatchFields() (shell/goodsbatchkey.h), in the order of the struct.

// Why a key cannot be stored as it stands: the first of its texts longer than a text field
// holds, named as the goods page names it ("药品名称有32768个字符，最多只能容纳32767个字符").
// Empty when every text fits. The pages and the import refuse such a key before writing: cut
// short, it would name another batch, or none.
QString TooLongGoodsKeyText(const GoodsKey &key);
// What a typed refusal adds to it.
inline const QString kShortenTheText = QStringLiteral("，请改短后再输入！");
// Every store operation that writes a key checks it first: throws TextRefused
// (store/storetext.h) for the first key text longer than a field holds or holding a broken
// character; index is the row's place in the list an operation took (an import), else -1.
void RefuseUnstorableKey(const GoodsKey &key, int index = -1);

// The "where" conditions on the seven key columns, the parameters named as the columns (bound
// by GoodsKey::bind with the same suffix): over rows that carry the key under its own
// names ...
QString GoodsBatchMatch(const QString &suffix = QString());
// ... and over document lines, whose approval number is zl (bound as :pzwj all the same).
const QString &DocumentLineMatch();
// Conditions that pair the rows of two tables (or aliases) of one batch, for joins:
// GoodsBatchJoin (shell/goodsbatchkey.h).

// How many rows of `table` (catalogue or stock) carry the key.
qint64 CountGoodsBatchRows(const QString &table, const GoodsKey &key);

// Whether key already belongs to another batch: a catalogue row other than the one with this
// iid, or a stock row other than the one of that batch's current key. Two batches with one key
// would share one stock row and be counted twice by every report.
bool GoodsKeyTaken(const GoodsKey &key, qint64 iid, const GoodsKey &current);

inline const QString kGoodsBatchTakenMessage = QStringLiteral(
    "已有相同的商品批次（药品名称、规格、批号、有效期、批准文号、生产厂家、生产日期都相同），不能这样修改！");
