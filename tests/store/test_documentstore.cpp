#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "shell/datamod.h"
#include "store/clearing.h"
#include "store/documentstore.h"
#include "support/appfolder.h"
#include "support/batchsiblings.h"
#include "support/storeddocuments.h"
#include "support/tablerows.h"

#include <QtTest>

namespace {

const QString kNumber = QStringLiteral("XS240315000001");

DocumentHeader header()
{
    DocumentHeader h;
    h.date = QDate(2024, 3, 15);
    h.party = QStringLiteral("杭州康宁大药房");
    h.handler = QStringLiteral("王丽");
    h.salesman = QStringLiteral("李强");
    return h;
}

QString save(DocumentKind kind)
{
    DemoDM->qsplsb->open();
    return StoreScratchDocument(kind, header());
}

// The stored lines of the number back on the scratch table, as reopening the document does.
void reopen(TestAppFolder &app)
{
    app.exec(QStringLiteral("delete from x_djmxlsb"));
    app.exec(QStringLiteral("insert into x_djmxlsb select * from x_djmxb where djh='%1'").arg(kNumber));
}

// Every row of the tables a document touches, to compare before and after.
QStringList snapshot()
{
    return TableRows({QStringLiteral("x_djmxlsb"), QStringLiteral("x_djmxb"), QStringLiteral("x_djhzb"),
                      QStringLiteral("x_spmcb"), QStringLiteral("x_jxcb"), QStringLiteral("x_hkb")});
}

} // namespace

class DocumentStoreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveMovesOnlyItsBatch_data();
    void saveMovesOnlyItsBatch();
    void editAndDeleteMoveOnlyItsBatch_data();
    void editAndDeleteMoveOnlyItsBatch();
    void newBatchGetsItsOwnRows_data();
    void newBatchGetsItsOwnRows();
    void headerAndLinesStandOrFallTogether_data();
    void headerAndLinesStandOrFallTogether();
    void clearingTakesDocumentsAndMoneyOfTheRange();

private:
    TestAppFolder *app = nullptr;
};

void DocumentStoreTest::init()
{
    app = new TestAppFolder();
}

void DocumentStoreTest::cleanup()
{
    delete app;
    app = nullptr;
}

void DocumentStoreTest::saveMovesOnlyItsBatch_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("sales");
    QTest::addColumn<QString>("expected");
    for (const QString &field : GoodsBatchFields()) {
        QTest::newRow(qPrintable(field + QStringLiteral(" inbound"))) << field << false << "105/840";
        QTest::newRow(qPrintable(field + QStringLiteral(" sales"))) << field << true << "95/760";
    }
}

void DocumentStoreTest::saveMovesOnlyItsBatch()
{
    QFETCH(QString, field);
    QFETCH(bool, sales);
    QFETCH(QString, expected);
    const TestBatch sibling = SiblingIn(field);
    AddStockedBatch(sibling, 7, 50, 350);
    AddStockedBatch(kBatch, 8, 100, 800);
    AddScratchLine(kNumber, kBatch, 12, 5);
    save(sales ? DocumentKind::Sales : DocumentKind::Inbound);
    QCOMPARE(StockOf(kBatch), expected);
    QCOMPARE(StockOf(sibling), QStringLiteral("50/350"));
    QCOMPARE(CatalogueRowsOf(sibling), 1);
}

// A stored sale changed and saved again, then deleted: each step moves the batch's stock by
// the difference, and the sibling's never.
void DocumentStoreTest::editAndDeleteMoveOnlyItsBatch_data()
{
    AddSiblingRows();
}

void DocumentStoreTest::editAndDeleteMoveOnlyItsBatch()
{
    QFETCH(QString, field);
    const TestBatch sibling = SiblingIn(field);
    AddStockedBatch(sibling, 7, 50, 350);
    AddStockedBatch(kBatch, 8, 100, 800);
    AddScratchLine(kNumber, kBatch, 12, 5);
    save(DocumentKind::Sales);
    QCOMPARE(StockOf(kBatch), QStringLiteral("95/760"));

    reopen(*app);
    app->exec(QStringLiteral("update x_djmxlsb set sl=3"));
    save(DocumentKind::Sales);
    QCOMPARE(StockOf(kBatch), QStringLiteral("97/776"));
    QCOMPARE(StockOf(sibling), QStringLiteral("50/350"));

    DbTransaction transaction(DemoDM->democnn);
    DeleteStoredVersion(DocumentKind::Sales, kNumber);
    transaction.commit();
    QCOMPARE(StockOf(kBatch), QStringLiteral("100/800"));
    QCOMPARE(StockOf(sibling), QStringLiteral("50/350"));
    QCOMPARE(app->scalar(QStringLiteral("select count(*) from x_djmxb")), QStringLiteral("0"));
    QCOMPARE(app->scalar(QStringLiteral("select count(*) from x_djhzb")), QStringLiteral("0"));
}

// A batch the catalogue and the stock lack gets rows of its own, however close a sibling is,
// and its movement lands there.
void DocumentStoreTest::newBatchGetsItsOwnRows_data()
{
    AddSiblingRows();
}

void DocumentStoreTest::newBatchGetsItsOwnRows()
{
    QFETCH(QString, field);
    const TestBatch sibling = SiblingIn(field);
    AddStockedBatch(sibling, 7, 50, 350);
    AddScratchLine(kNumber, kBatch, 9, 4);
    save(DocumentKind::Inbound);
    QCOMPARE(CatalogueRowsOf(kBatch), 1);
    QCOMPARE(StockOf(kBatch), QStringLiteral("4/36"));
    QCOMPARE(CatalogueRowsOf(sibling), 1);
    QCOMPARE(StockOf(sibling), QStringLiteral("50/350"));
}

// Whichever statement of a save or of a removal of imports fails, nothing of it stays: no
// header without lines, no lines without header, no stock moved.
void DocumentStoreTest::headerAndLinesStandOrFallTogether_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("failing");
    QTest::newRow("save: header") << "save" << "before insert on x_djhzb";
    QTest::newRow("save: lines") << "save" << "before insert on x_djmxb";
    QTest::newRow("save: stock") << "save" << "before update on x_jxcb";
    QTest::newRow("save: old header") << "save" << "before delete on x_djhzb";
    QTest::newRow("imports: headers") << "imports" << "before delete on x_djhzb";
    QTest::newRow("imports: stock") << "imports" << "before update on x_jxcb";
}

void DocumentStoreTest::headerAndLinesStandOrFallTogether()
{
    QFETCH(QString, work);
    QFETCH(QString, failing);
    AddStockedBatch(kBatch, 8, 100, 800);
    // A stored version (imported today) that the save would replace or the removal remove.
    StoredDoc doc{kNumber, QStringLiteral("出库单"), QStringLiteral("2024-03-15"), QStringLiteral("杭州康宁大药房"),
                  QStringLiteral("hzkndyf"), QStringLiteral("李强"), QStringLiteral("2024-03-15")};
    AddStoredLine(doc, kBatch, 12, 5);
    AddStoredHeader(doc);
    reopen(*app);
    app->exec(QStringLiteral("update x_djmxlsb set sl=7"));
    AddScratchLine(kNumber, SiblingIn(QStringLiteral("ph")), 12, 1);
    const QStringList before = snapshot();
    app->exec(QStringLiteral("create trigger fail %1 begin select raise(abort, 'disk full'); end").arg(failing));
    if (work == QLatin1String("save"))
        QVERIFY_THROWS_EXCEPTION(DbError, save(DocumentKind::Sales));
    else
        QVERIFY_THROWS_EXCEPTION(DbError, RemoveTodaysImports(DocumentKind::Sales));
    QCOMPARE(snapshot(), before);
}

void DocumentStoreTest::clearingTakesDocumentsAndMoneyOfTheRange()
{
    AddStockedBatch(kBatch, 8, 100, 800);
    for (const char *date : {"2024-02-29", "2024-03-01", "2024-03-10", "2024-03-11"}) {
        const QString drq = QString::fromLatin1(date);
        StoredDoc doc{QStringLiteral("XS") + drq, QStringLiteral("出库单"), drq, QStringLiteral("杭州康宁大药房"),
                      QStringLiteral("hzkndyf"), QStringLiteral("李强")};
        AddStoredLine(doc, kBatch, 12, 1);
        AddStoredHeader(doc);
        app->exec(QStringLiteral("insert into x_hkb(zddh,djrq) values('HK%1','%1')").arg(drq));
    }
    const QStringList before = snapshot();
    app->exec(QStringLiteral("create trigger fail before delete on x_djmxb begin select raise(abort, 'disk full'); end"));
    QVERIFY_THROWS_EXCEPTION(DbError, ClearRecordsBetween(QDate(2024, 3, 1), QDate(2024, 3, 10)));
    QCOMPARE(snapshot(), before);

    app->exec(QStringLiteral("drop trigger fail"));
    ClearRecordsBetween(QDate(2024, 3, 1), QDate(2024, 3, 10));
    const QStringList outside{QStringLiteral("2024-02-29"), QStringLiteral("2024-03-11")};
    QCOMPARE(app->column(QStringLiteral("select drq from x_djmxb order by drq")), outside);
    QCOMPARE(app->column(QStringLiteral("select drq from x_djhzb order by drq")), outside);
    QCOMPARE(app->column(QStringLiteral("select djrq from x_hkb order by djrq")), outside);
    // The stock keeps what the cleared documents did.
    QCOMPARE(StockOf(kBatch), QStringLiteral("100/800"));
}

QTEST_GUILESS_MAIN(DocumentStoreTest)
#include "test_documentstore.moc"
