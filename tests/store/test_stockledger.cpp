#include "platform/database/dbtransaction.h"
#include "shell/datamod.h"
#include "store/stockledger.h"
#include "support/appfolder.h"
#include "support/batchsiblings.h"
#include "support/storeddocuments.h"

#include <QtTest>

namespace {

const QString kNumber = QStringLiteral("XS240315000001");

StoredDoc storedDocument(const QString &djlx)
{
    return StoredDoc{kNumber, djlx, QStringLiteral("2024-03-10"), QStringLiteral("杭州康宁大药房"), QStringLiteral("hzkndyf"),
                     QStringLiteral("李强")};
}

} // namespace

class StockLedgerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void movesOnlyItsBatch_data();
    void movesOnlyItsBatch();
    void readsOnlyItsBatch_data();
    void readsOnlyItsBatch();
    void fitsCountsOnlyItsBatch_data();
    void fitsCountsOnlyItsBatch();
    void fitsGivesTheStoredVersionBack_data();
    void fitsGivesTheStoredVersionBack();

private:
    TestAppFolder *app = nullptr;
};

void StockLedgerTest::init()
{
    app = new TestAppFolder();
}

void StockLedgerTest::cleanup()
{
    delete app;
    app = nullptr;
}

// Each way the ledger changes the stock lands on the batch's own row; the sibling keeps its row.
void StockLedgerTest::movesOnlyItsBatch_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected");
    for (const QString &field : GoodsBatchFields()) {
        const QByteArray f = field.toLatin1();
        QTest::newRow(f + " shift") << field << "shift -3" << "97/776";
        QTest::newRow(f + " set") << field << "set 20" << "20/160";
        QTest::newRow(f + " quantity") << field << "quantity +5" << "105/800";
        QTest::newRow(f + " delete") << field << "delete" << "";
        QTest::newRow(f + " rekey") << field << "rekey" << "";
    }
}

void StockLedgerTest::movesOnlyItsBatch()
{
    QFETCH(QString, field);
    QFETCH(QString, change);
    QFETCH(QString, expected);
    const TestBatch sibling = SiblingIn(field);
    AddStockedBatch(kBatch, 8, 100, 800);
    AddStockedBatch(sibling, 7, 50, 350);

    const GoodsKey key = KeyOf(kBatch);
    TestBatch renamed = kBatch;
    renamed.sccj = QStringLiteral("新厂家");
    if (change == QLatin1String("shift -3"))
        QCOMPARE(ShiftBatchStock(key, -3), 1);
    else if (change == QLatin1String("set 20"))
        QCOMPARE(SetBatchStock(key, 20), 1);
    else if (change == QLatin1String("quantity +5"))
        QCOMPARE(ShiftBatchQuantity(key, 5), 1);
    else if (change == QLatin1String("delete"))
        DeleteStockRows(key);
    else
        RekeyStock(key, KeyOf(renamed), QStringLiteral("片剂"));

    QCOMPARE(StockOf(kBatch), expected);
    QCOMPARE(StockOf(sibling), QStringLiteral("50/350"));
    if (change == QLatin1String("rekey"))
        QCOMPARE(StockOf(renamed), QStringLiteral("100/800"));
}

void StockLedgerTest::readsOnlyItsBatch_data()
{
    AddSiblingRows();
}

void StockLedgerTest::readsOnlyItsBatch()
{
    QFETCH(QString, field);
    // The sibling comes first, so a read that matched it would return its values.
    AddStockedBatch(SiblingIn(field), 7, 50, 350);
    AddStockedBatch(kBatch, 8, 100, 800);
    QCOMPARE(StoredStock(KeyOf(kBatch)), 100.0);
    QCOMPARE(CataloguePurchasePrice(KeyOf(kBatch)), 8.0);
    EnsureStockRow(KeyOf(kBatch), QStringLiteral("盒"), QStringLiteral("胶囊"));
    QCOMPARE(StockOf(kBatch), QStringLiteral("100/800"));
}

// A sales line of 8 of the batch, with 10 in stock: it fits unless the sibling's lines (on the
// document or in its stored version) or the sibling's stock were counted as the batch's.
void StockLedgerTest::fitsCountsOnlyItsBatch_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("siblingAt");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<bool>("fits");
    for (const QString &field : GoodsBatchFields()) {
        const QByteArray f = field.toLatin1();
        // 5 of the sibling on the document would make 13 of 10.
        QTest::newRow(f + " on the document") << field << "document" << 8.0 << true;
        // The stored version sold 5 of the sibling: giving it back adds nothing to the batch.
        QTest::newRow(f + " in the stored version") << field << "stored" << 12.0 << false;
        // The sibling's own stock of 50 is not the batch's.
        QTest::newRow(f + " in the stock") << field << "stock" << 12.0 << false;
    }
}

void StockLedgerTest::fitsCountsOnlyItsBatch()
{
    QFETCH(QString, field);
    QFETCH(QString, siblingAt);
    QFETCH(double, quantity);
    QFETCH(bool, fits);
    const TestBatch sibling = SiblingIn(field);
    AddStockedBatch(sibling, 7, 50, 350);
    AddStockedBatch(kBatch, 8, 10, 80);
    if (siblingAt == QLatin1String("document")) {
        AddScratchLine(kNumber, sibling, 12, 5);
    } else if (siblingAt == QLatin1String("stored")) {
        const StoredDoc doc = storedDocument(QStringLiteral("出库单"));
        AddStoredLine(doc, sibling, 12, 5);
        AddStoredHeader(doc);
    }
    QCOMPARE(FitsStock(KeyOf(kBatch), quantity, kNumber), fits);
}

// The document reopened on the sales page gives its stored version back before it is saved
// again: a sale comes back into the stock, an inbound document goes out of it.
void StockLedgerTest::fitsGivesTheStoredVersionBack_data()
{
    QTest::addColumn<QString>("storedKind");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("ownLine"); // the line being changed, left out of the count
    QTest::addColumn<double>("quantity");
    QTest::addColumn<bool>("fits");
    QTest::newRow("sale given back: all of it") << "出库单" << 4.0 << 6.0 << 0.0 << 10.0 << true;
    QTest::newRow("sale given back: one more") << "出库单" << 4.0 << 6.0 << 0.0 << 11.0 << false;
    QTest::newRow("inbound taken out: nothing left") << "入库单" << 10.0 << 10.0 << 0.0 << 1.0 << false;
    QTest::newRow("inbound taken out: the rest") << "入库单" << 10.0 << 15.0 << 0.0 << 5.0 << true;
    QTest::newRow("inbound taken out: one more") << "入库单" << 10.0 << 15.0 << 0.0 << 6.0 << false;
    QTest::newRow("own line left out") << "出库单" << 4.0 << 6.0 << 7.0 << 10.0 << true;
}

void StockLedgerTest::fitsGivesTheStoredVersionBack()
{
    QFETCH(QString, storedKind);
    QFETCH(double, stored);
    QFETCH(double, stock);
    QFETCH(double, ownLine);
    QFETCH(double, quantity);
    QFETCH(bool, fits);
    AddStockedBatch(kBatch, 8, stock, stock * 8);
    const StoredDoc doc = storedDocument(storedKind);
    AddStoredLine(doc, kBatch, 12, stored);
    AddStoredHeader(doc);
    qint64 own = -1;
    if (ownLine != 0)
        own = AddScratchLine(kNumber, kBatch, 12, ownLine);
    QCOMPARE(FitsStock(KeyOf(kBatch), quantity, kNumber, own), fits);
}

QTEST_GUILESS_MAIN(StockLedgerTest)
#include "test_stockledger.moc"
