/*
 * Records stock-takes and opening stock through the ledger, each in its own StoreWrite announcing
 * Stock. TakeStock checks its texts, inserts the count record and then sets the batch's stock with
 * SetBatchStock. It commits only when exactly one stock row took the count, so the record and the
 * stock stand or fall together. DeleteStockCount reads the record with a query of its own, moves
 * its difference back out of the stock and deletes the record in one transaction. SetOpeningStock
 * sets the stock alone and writes no record.
 */
#include "store/stocktake.h"

#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "shell/datamod.h"
#include "store/stockledger.h"
#include "store/storetext.h"
#include "store/storewrite.h"

void TakeStock(const StockCount &count)
{
    // Both checks run before the StoreWrite is opened, so a refused text starts no transaction and
    // writes nothing.
    RefuseUnstorableKey(count.key);
    RefuseUnstorableTexts({{"dw", "单位", count.dw}, {"jx", "剂型", count.jx}, {"bz", "备注说明", count.note}});
    StoreWrite write(DataChange::Stock);
    const std::unique_ptr<DbStatement> in = PreparedWrite(
        QStringLiteral("insert into x_ckpdb(spmc,xhgg,dw,jx,kcsl,pdsl,yksl,bz,drq,ph,yxrq,pzwj,scrq,sccj )"
                       " values(:spmc,:xhgg,:dw,:jx,:kcsl,:pdsl,:yksl,:bz,:drq,:ph,:yxrq,:pzwj,:scrq,:sccj )"));
    count.key.bind(*in);
    in->setText(QStringLiteral("dw"), count.dw);
    in->setText(QStringLiteral("jx"), count.jx);
    in->setFloat(QStringLiteral("kcsl"), count.book);
    in->setFloat(QStringLiteral("pdsl"), count.counted);
    // The difference is counted less book: a book of 10 counted as 7 stores -3.
    in->setFloat(QStringLiteral("yksl"), count.counted - count.book);
    in->setText(QStringLiteral("bz"), count.note);
    in->setValue(QStringLiteral("drq"), count.day);
    in->execute();
    // The count stands only with the one stock row it sets; the transaction takes the record
    // back otherwise.
    const int rows = SetBatchStock(count.key, count.counted);
    // Throwing before commit() leaves the operation uncommitted, so the record inserted above is
    // undone with it.
    if (rows != 1) {
        throw DbError(rows == 0 ? QStringLiteral("库存中没有所选的批次，盘点数据没有保存！")
                                : QStringLiteral("库存中有%1条相同批次的记录，盘点数据没有保存！").arg(rows));
    }
    write.commit();
}

void DeleteStockCount(qint64 iid)
{
    Query record(&DemoDM->democnn, QStringLiteral("qstockcount"));
    record.setSql(QStringLiteral("select * from x_ckpdb where iid= :iid "));
    record.setInt(QStringLiteral("iid"), iid);
    record.open();
    // A record that is gone already returns before any transaction is opened, so nothing is
    // announced.
    if (record.isEmpty())
        return;
    const GoodsKey key = GoodsKey::OfRow(record);
    // The stored difference is negated: a count that found 7 against a book of 10 stored -3, so
    // its deletion puts 3 back on the current stock.
    const double difference = record.asFloat(QStringLiteral("yksl"));
    StoreWrite write(DataChange::Stock);
    // The count's difference comes back out of whatever the stock is now.
    if (difference != 0)
        ShiftBatchStock(key, -difference);
    const std::unique_ptr<DbStatement> del = PreparedWrite(QStringLiteral("delete from x_ckpdb where iid= :iid "));
    del->setValue(QStringLiteral("iid"), iid);
    del->execute();
    write.commit();
}

void SetOpeningStock(const GoodsKey &key, double quantity)
{
    StoreWrite write(DataChange::Stock);
    SetBatchStock(key, quantity);
    write.commit();
}
