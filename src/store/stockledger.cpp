#include "store/stockledger.h"

#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "platform/text/money.h"
#include "shell/datamod.h"

#include <functional>
#include "store/storewrite.h"

namespace {

const QString kInsertStockRow = QStringLiteral("insert into x_jxcb(spmc,xhgg,dw,jx,sl,je,ph,yxrq,pzwj,sccj,scrq) "
                                               "values(:spmc,:xhgg,:dw,:jx,:sl,:je,:ph,:yxrq,:pzwj,:sccj,:scrq)");

QString DeleteStockRowsSql()
{
    return QStringLiteral("delete from x_jxcb where") + GoodsBatchMatch();
}

// The values of a new stock row, alike for a Query and a prepared statement.
template <class Statement>
void BindStockRow(Statement &in, const GoodsKey &key, const QString &dw, const QString &jx, double sl, double je)
{
    key.bind(in);
    in.setText(QStringLiteral("dw"), dw);
    in.setText(QStringLiteral("jx"), jx);
    in.setFloat(QStringLiteral("sl"), sl);
    in.setFloat(QStringLiteral("je"), je);
}

// Reads one number of the first row of a statement over the batch (0 without a row), with a
// statement of the ledger's own: a page may hold any of the data module's queries open.
double ReadFor(const QString &sql, const QString &field, const GoodsKey &key,
               const std::function<void(Query *)> &bind = {})
{
    Query y(&DemoDM->democnn, QStringLiteral("qstockread"));
    y.setSql(sql);
    key.bind(y);
    if (bind)
        bind(&y);
    y.open();
    return y.asFloat(field);
}

// A write of the ledger over the batch's stock rows: `sql` ends in its key condition.
int writeBatch(const QString &sql, const GoodsKey &key, const std::function<void(DbStatement &)> &bind = {})
{
    const std::unique_ptr<DbStatement> up = PreparedWrite(sql);
    key.bind(*up);
    if (bind)
        bind(*up);
    return up->execute();
}

int updateStock(const QString &assignments, const GoodsKey &key, double quantity, double value)
{
    return writeBatch(QStringLiteral("update x_jxcb set ") + assignments + QStringLiteral(" where") + GoodsBatchMatch(),
                      key, [&](DbStatement &up) {
                          up.setFloat(QStringLiteral("sl"), quantity);
                          up.setFloat(QStringLiteral("je"), value);
                      });
}

} // namespace

double CataloguePurchasePrice(const GoodsKey &key)
{
    return ReadFor(QStringLiteral("select * from x_spmcb where") + GoodsBatchMatch(), QStringLiteral("jhdj"), key);
}

double StoredStock(const GoodsKey &key)
{
    return ReadFor(QStringLiteral("select * from x_jxcb where") + GoodsBatchMatch(), QStringLiteral("sl"), key);
}

int SetBatchStock(const GoodsKey &key, double quantity)
{
    return updateStock(QStringLiteral("sl= :sl,je= :je "), key, quantity, quantity * CataloguePurchasePrice(key));
}

int ShiftBatchStock(const GoodsKey &key, double delta)
{
    return updateStock(QStringLiteral("sl=sl+ :sl,je=je+ :je "), key, delta, delta * CataloguePurchasePrice(key));
}

int ShiftBatchQuantity(const GoodsKey &key, double delta)
{
    return writeBatch(QStringLiteral("update x_jxcb set sl=sl+ :sl where") + GoodsBatchMatch(), key,
                      [delta](DbStatement &up) { up.setFloat(QStringLiteral("sl"), delta); });
}

void AddStockRow(const GoodsKey &key, const QString &dw, const QString &jx, double sl, double je)
{
    const std::unique_ptr<DbStatement> in = PreparedWrite(kInsertStockRow);
    BindStockRow(*in, key, dw, jx, sl, je);
    in->execute();
}

void EnsureStockRow(const GoodsKey &key, const QString &dw, const QString &jx)
{
    if (CountGoodsBatchRows(QStringLiteral("x_jxcb"), key) == 0)
        AddStockRow(key, dw, jx, 0, 0);
}

void DeleteStockRows(const GoodsKey &key)
{
    writeBatch(DeleteStockRowsSql(), key);
}

StockRowsAnew::StockRowsAnew()
    : m_delete(PreparedWrite(DeleteStockRowsSql())),
      m_insert(PreparedWrite(kInsertStockRow))
{
}

StockRowsAnew::~StockRowsAnew() = default;

void StockRowsAnew::replace(const GoodsKey &key, const QString &dw, const QString &jx, double sl, double je)
{
    key.bind(*m_delete);
    m_delete->execute();
    BindStockRow(*m_insert, key, dw, jx, sl, je);
    m_insert->execute();
}

void RekeyStock(const GoodsKey &old, const GoodsKey &renamed, const QString &jx)
{
    const std::unique_ptr<DbStatement> up = PreparedWrite(
        QStringLiteral("update x_jxcb set spmc= :spmc0,xhgg= :xhgg0,jx= :jx0,ph= :ph0,yxrq= :yxrq0,pzwj= :pzwj0,"
                       "sccj= :sccj0,scrq= :scrq0 where")
        + GoodsBatchMatch(QStringLiteral("1")));
    renamed.bind(*up, QStringLiteral("0"));
    up->setText(QStringLiteral("jx0"), jx);
    old.bind(*up, QStringLiteral("1"));
    up->execute();
}

void RekeyStockColumn(const GoodsKey &old, const QString &column, const QString &text)
{
    writeBatch(QStringLiteral("update x_jxcb set %1= :v where").arg(column) + GoodsBatchMatch(), old,
               [&text](DbStatement &up) { up.setText(QStringLiteral("v"), text); });
}

bool FitsStock(const GoodsKey &key, double quantity, const QString &number, qint64 exceptIid)
{
    // The stored version is given back as the save of the sales page takes it out: outbound
    // lines come back in, inbound lines go out.
    const double givenBack = ReadFor(
        QStringLiteral("select total(case djlx when '出库单' then sl when '入库单' then -sl else 0 end) as expr1001 "
                       "from x_djmxb where djh= :djh and")
            + DocumentLineMatch(),
        QStringLiteral("expr1001"), key, [&number](Query *q) { q->setText(QStringLiteral("djh"), number); });
    const double onDocument = ReadFor(
        QStringLiteral("select total(sl) as expr1001 from x_djmxlsb where iid<> :iid and") + DocumentLineMatch(),
        QStringLiteral("expr1001"), key, [exceptIid](Query *q) { q->setInt(QStringLiteral("iid"), exceptIid); });
    const double wanted = onDocument + quantity;
    const double available = StoredStock(key) + givenBack;
    // Compared to a millionth, so that decimal quantities that add up to the stock exactly
    // (0.1 + 0.2 of 0.3) are not refused for the last bit of a double.
    return RoundToDecimals(wanted, 6) <= RoundToDecimals(available, 6);
}
