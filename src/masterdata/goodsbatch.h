#pragma once

#include <QString>
#include <QStringList>

class Query;

// The seven columns that make one goods batch in the catalogue (x_spmcb) and in the stock
// (x_jxcb); a catalogue row and its stock row are linked only by equal values of them.
struct GoodsBatchKey {
    QString spmc; // name
    QString xhgg; // package size
    QString ph;   // batch number
    QString yxrq; // expiry, as typed
    QString pzwj; // approval number
    QString sccj; // manufacturer
    QString scrq; // production date, as typed

    // The key of a query's row as the query holds it (before a post changes it), by default
    // of its current row.
    static GoodsBatchKey OfRow(const Query &query, int row = -1);
    // Binds the seven parameters named as the columns, each followed by suffix (":spmc1").
    void bind(Query &statement, const QString &suffix = QString()) const;
    // The same key with one column (named as in kGoodsBatchFields, any case) set to value.
    GoodsBatchKey with(const QString &field, const QString &value) const;
    bool operator==(const GoodsBatchKey &other) const = default;
};

// Whether key already belongs to another batch: a catalogue row other than the one with this
// iid, or a stock row other than the one of that batch's current key. Two batches with one key
// would share one stock row and be counted twice by every report.
bool GoodsBatchKeyTaken(const GoodsBatchKey &key, qint64 iid, const GoodsBatchKey &current);

inline const QString kGoodsBatchTakenMessage = QStringLiteral(
    "已有相同的商品批次（药品名称、规格、批号、有效期、批准文号、生产厂家、生产日期都相同），不能这样修改！");

// The key columns, in the order of the struct.
inline const QStringList kGoodsBatchFields = {QStringLiteral("spmc"), QStringLiteral("xhgg"), QStringLiteral("ph"),
                                              QStringLiteral("yxrq"), QStringLiteral("pzwj"), QStringLiteral("sccj"),
                                              QStringLiteral("scrq")};

// "where" conditions on the seven key columns with the parameters named as the columns.
inline const QString kGoodsBatchMatch = QStringLiteral(
    " spmc= :spmc and xhgg= :xhgg and ph= :ph and yxrq= :yxrq and pzwj= :pzwj and sccj= :sccj and scrq= :scrq ");

// Unticks every batch of the catalogue (x_spmcb.sfxz), listed or not.
void ClearGoodsTicks();
