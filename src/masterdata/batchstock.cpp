/*
 * Reads a batch's catalogue purchase price and writes stock rows in x_jxcb, each batch matched by
 * the same seven-column key bound from a GoodsKey. updateStock first prices the quantity through
 * DemoDM->qy, then runs the update on DemoDM->qup, closing each query before reuse. SetBatchStock
 * and ShiftBatchStock differ only in the assignment text they pass.
 */
#include "masterdata/batchstock.h"

#include "platform/database/dbquery.h"
#include "shell/datamod.h"

namespace {

// Both the catalogue read and the stock update use this condition, so they match a batch on the
// same seven columns; its parameter names are the ones bindKey sets.
const QString kKeyCondition = QStringLiteral(
    " where spmc= :spmc and xhgg= :xhgg and ph= :ph and yxrq= :yxrq and pzwj= :pzwj and scrq= :scrq and sccj= :sccj ");

void bindKey(Query &q, const GoodsKey &key)
{
    q.setText(QStringLiteral("spmc"), key.spmc);
    q.setText(QStringLiteral("xhgg"), key.xhgg);
    q.setText(QStringLiteral("ph"), key.ph);
    q.setText(QStringLiteral("yxrq"), key.yxrq);
    q.setText(QStringLiteral("pzwj"), key.pzwj);
    q.setText(QStringLiteral("scrq"), key.scrq);
    q.setText(QStringLiteral("sccj"), key.sccj);
}

// The price is read on qy before qup is prepared. The value is quantity times price: 4 at a jhdj
// of 2.5 binds je 10, and a shift of -4 binds je -10. The answer is the row count from execute.
int updateStock(const QString &assignments, const GoodsKey &key, double quantity)
{
    const double value = quantity * CataloguePurchasePrice(key);
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_jxcb set ") + assignments + kKeyCondition);
    up.setFloat(QStringLiteral("sl"), quantity);
    up.setFloat(QStringLiteral("je"), value);
    bindKey(up, key);
    return up.execute();
}

} // namespace

GoodsKey GoodsKeyOf(const Query &row)
{
    return GoodsKey{row.text(QStringLiteral("spmc")), row.text(QStringLiteral("xhgg")),
                    row.text(QStringLiteral("ph")),   row.text(QStringLiteral("yxrq")),
                    row.text(QStringLiteral("pzwj")), row.text(QStringLiteral("scrq")),
                    row.text(QStringLiteral("sccj"))};
}

double CataloguePurchasePrice(const GoodsKey &key)
{
    Query &y = *DemoDM->qy;
    y.close();
    // Selects every catalogue row of the key; the price comes from the first row of the result.
    y.setSql(QStringLiteral("select * from x_spmcb") + kKeyCondition);
    bindKey(y, key);
    y.open();
    // No catalogue row: the first-row read of an empty result gives 0.
    const double price = y.asFloat(QStringLiteral("jhdj"));
    // qy is closed again so the next caller finds it free.
    y.close();
    return price;
}

int SetBatchStock(const GoodsKey &key, double quantity)
{
    return updateStock(QStringLiteral("sl= :sl,je= :je "), key, quantity);
}

int ShiftBatchStock(const GoodsKey &key, double delta)
{
    // sl and je are added to, so a negative delta lowers both quantity and value.
    return updateStock(QStringLiteral("sl=sl+ :sl,je=je+ :je "), key, delta);
}
