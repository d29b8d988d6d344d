#include "store/goodscatalogue.h"

#include <QRegularExpression>

#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "platform/database/dbtransaction.h"
#include "platform/text/pinyin.h"
#include "shell/datamod.h"
#include "store/stockledger.h"

#include <algorithm>
#include "store/storewrite.h"

namespace {

const QString kInsertCatalogueRow =
    QStringLiteral("insert into x_spmcb(spmc,xhgg,dw,dj,pyzjh,jx,jhdj,ph,yxrq,pzwj,sccj,scrq,spbh,pypx) "
                   "values(:spmc,:xhgg,:dw,:dj,:pyzjh,:jx,:jhdj,:ph,:yxrq,:pzwj,:sccj,:scrq,:spbh,"
                   "pinyinkey(:spmc,:xhgg))");

QString DeleteCatalogueRowsSql()
{
    return QStringLiteral("delete from x_spmcb where") + GoodsBatchMatch();
}

void deleteCatalogueRows(const GoodsKey &key)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(DeleteCatalogueRowsSql());
    key.bind(up);
    up.execute();
}

// The pinyin key follows the name and the package size.
void setSortKey(qint64 iid, const GoodsKey &key)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_spmcb set pypx=pinyinkey(:spmc,:xhgg) where iid= :iid"));
    up.setText(QStringLiteral("spmc"), key.spmc);
    up.setText(QStringLiteral("xhgg"), key.xhgg);
    up.setInt(QStringLiteral("iid"), iid);
    up.execute();
}

void setInitials(qint64 iid, const QString &initials)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_spmcb set pyzjh= :pyzjh where iid= :iid"));
    up.setText(QStringLiteral("pyzjh"), initials);
    up.setInt(QStringLiteral("iid"), iid);
    up.execute();
}

// The values of a catalogue row that the page, the import and the document save write alike;
// the initials follow the name.
template <class Statement>
void bindRow(Statement &q, const GoodsBatchRow &row)
{
    row.key.bind(q);
    q.setFloat(QStringLiteral("dj"), row.dj);
    q.setFloat(QStringLiteral("jhdj"), row.jhdj);
    q.setText(QStringLiteral("pyzjh"), PinyinInitials(row.key.spmc));
    q.setText(QStringLiteral("jx"), row.jx);
    q.setText(QStringLiteral("spbh"), row.spbh);
}

} // namespace

void AddCatalogueRow(const GoodsBatchRow &row)
{
    const StoreScope scope;
    Query &in = *DemoDM->qin;
    in.close();
    in.setSql(kInsertCatalogueRow);
    bindRow(in, row);
    in.setText(QStringLiteral("dw"), row.dw);
    in.execute();
}

void SaveGoodsBatch(const GoodsBatchRow &row, bool barcodeCopiedFromOther)
{
    StoreWrite transaction(DataChange::Goods | DataChange::Stock);
    Query &cx = *DemoDM->qcx;
    cx.close();
    cx.setSql(QStringLiteral("select count(*) as expr1001, max(spbh) as spbh from x_spmcb where") + GoodsBatchMatch());
    row.key.bind(cx);
    cx.open();
    const bool exists = cx.asInt(QStringLiteral("expr1001")) > 0;
    // Neither an empty barcode nor one copied from another batch was typed for this one.
    GoodsBatchRow written = row;
    if (exists && (row.spbh.isEmpty() || barcodeCopiedFromOther))
        written.spbh = cx.text(QStringLiteral("spbh"));
    cx.close();
    if (exists)
        deleteCatalogueRows(row.key);
    else
        AddStockRow(row.key, row.dw, row.jx, 0, 0);
    AddCatalogueRow(written);
    transaction.commit();
}

GoodsImporter::GoodsImporter()
    : m_delete(PreparedWrite(DeleteCatalogueRowsSql())),
      m_insert(PreparedWrite(kInsertCatalogueRow))
{
}

GoodsImporter::~GoodsImporter() = default;

void GoodsImporter::import(const GoodsBatchRow &row, double quantity)
{
    row.key.bind(*m_delete);
    m_delete->execute();
    m_stock.replace(row.key, row.dw, row.jx, quantity, quantity * row.jhdj);
    bindRow(*m_insert, row);
    m_insert->setText(QStringLiteral("dw"), row.dw);
    m_insert->execute();
}

void DeleteGoodsBatches(const QList<GoodsKey> &keys)
{
    StoreWrite transaction(DataChange::Goods | DataChange::Stock);
    for (const GoodsKey &key : keys) {
        DeleteStockRows(key);
        deleteCatalogueRows(key);
    }
    transaction.commit();
}

void RenameGoodsBatch(qint64 iid, const GoodsKey &old, const GoodsBatchRow &renamed)
{
    StoreWrite transaction(DataChange::Goods | DataChange::Stock);
    RekeyStock(old, renamed.key, renamed.jx);
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_spmcb set dj= :dj,jhdj= :jhdj,spmc= :spmc,pyzjh= :pyzjh,xhgg= :xhgg,jx= :jx,"
                             "ph= :ph,yxrq= :yxrq,pzwj= :pzwj,sccj= :sccj,scrq= :scrq,spbh= :spbh,"
                             "pypx=pinyinkey(:spmc,:xhgg) where iid= :iid "));
    bindRow(up, renamed);
    up.setInt(QStringLiteral("iid"), iid);
    up.execute();
    transaction.commit();
}

void SetGoodsSalesPrice(qint64 iid, double price)
{
    const StoreScope scope;
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_spmcb set dj= :dj where iid= :iid "));
    up.setFloat(QStringLiteral("dj"), price);
    up.setInt(QStringLiteral("iid"), iid);
    up.execute();
}

void SetMissingSalesPrice(const GoodsKey &key, double price)
{
    const StoreScope scope;
    Query &cx = *DemoDM->qcx;
    cx.close();
    cx.setSql(QStringLiteral("select * from x_spmcb where") + GoodsBatchMatch());
    key.bind(cx);
    cx.open();
    const bool missing = cx.asFloat(QStringLiteral("dj")) == 0;
    cx.close();
    if (!missing)
        return;
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral(" update x_spmcb set dj= :dj where") + GoodsBatchMatch());
    up.setFloat(QStringLiteral("dj"), price);
    key.bind(up);
    up.execute();
}

void TickAllGoods(bool tick)
{
    const StoreScope scope;
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_spmcb set sfxz= :sfxz where sfxz<> :sfxz "));
    up.setBool(QStringLiteral("sfxz"), tick);
    up.execute();
    up.close();
}

QString EditGoodsCell(qint64 iid, const GoodsKey &old, const QString &field, const QVariant &value)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(field).hasMatch())
        throw DbError(QStringLiteral("field '%1' cannot be edited").arg(field));
    const QStringList &fields = GoodsBatchFields();
    const auto column = std::find_if(fields.begin(), fields.end(), [&](const QString &f) {
        return f.compare(field, Qt::CaseInsensitive) == 0;
    });
    const bool keyColumn = column != fields.end();
    const QString text = value.toString();
    const bool isName = keyColumn && *column == QLatin1String("spmc");
    if (keyColumn) {
        if (isName && text.isEmpty())
            throw DbError(QStringLiteral("商品名称不能为空！"));
        if (const QString tooLong = TooLongGoodsKeyText(old.with(*column, text)); !tooLong.isEmpty())
            throw DbError(tooLong + kShortenTheText);
        if (GoodsKeyTaken(old.with(*column, text), iid, old))
            throw DbError(kGoodsBatchTakenMessage);
    }

    StoreWrite transaction(DataChange::Goods | (keyColumn ? DataChange::Stock : DataChange::Goods));
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_spmcb set %1= :v where iid= :iid").arg(field));
    up.setValue(QStringLiteral("v"), value);
    up.setInt(QStringLiteral("iid"), iid);
    up.execute();
    up.close();
    QString initials;
    if (keyColumn) {
        RekeyStockColumn(old, *column, text);
        if (isName || *column == QLatin1String("xhgg"))
            setSortKey(iid, old.with(*column, text));
        if (isName) {
            initials = PinyinInitials(text);
            setInitials(iid, initials);
        }
    }
    transaction.commit();
    return initials;
}
