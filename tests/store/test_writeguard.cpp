#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "shell/datamod.h"
#include "shell/schema.h"
#include "store/parties.h"
#include "store/store.h"
#include "support/appfolder.h"

#include <QtTest>

// Only the store writes the core tables: a write sent through the program's connection from
// anywhere else is refused by the connection itself, whatever its SQL text looks like, and
// changes nothing. Reads go through.
class WriteGuardTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writesOutsideTheStoreAreRefused_data();
    void writesOutsideTheStoreAreRefused();
    void storeOperationsWriteAndAnnounce();
    void undoneOperationAnnouncesNothing();
    void otherTablesStayWritable();

private:
    // Every row of every core table, as text.
    QString snapshot() const;
    TestAppFolder *m_app = nullptr;
};

void WriteGuardTest::init()
{
    m_app = new TestAppFolder();
    // One row in each core table, laid out as another writer would.
    m_app->exec(QStringLiteral(
        "insert into x_spmcb(spmc,xhgg) values('阿莫西林胶囊','0.25g*24粒');"
        "insert into x_jxcb(spmc,xhgg,sl) values('阿莫西林胶囊','0.25g*24粒',10);"
        "insert into x_djhzb(djh,khmc,djlx) values('XS240315000001','康宁药房','出库单');"
        "insert into x_djmxb(djh,khmc,spmc,sl,djlx) values('XS240315000001','康宁药房','阿莫西林胶囊',1,'出库单');"
        "insert into x_hkb(zddh,khmc,hkje,bz) values('HK2403150010001','康宁药房',5,'应收款');"
        "insert into x_khmcb(khmc,bz) values('康宁药房','客户');"));
}

void WriteGuardTest::cleanup()
{
    delete m_app;
    m_app = nullptr;
}

QString WriteGuardTest::snapshot() const
{
    // A text column of each table besides the id, so a row replaced in place shows too.
    static const QHash<QString, QString> shown{
        {QStringLiteral("x_spmcb"), QStringLiteral("spmc")}, {QStringLiteral("x_jxcb"), QStringLiteral("spmc")},
        {QStringLiteral("x_djhzb"), QStringLiteral("djh")},  {QStringLiteral("x_djmxb"), QStringLiteral("djh")},
        {QStringLiteral("x_hkb"), QStringLiteral("zddh")},   {QStringLiteral("x_khmcb"), QStringLiteral("khmc")}};
    QStringList rows;
    for (const QString &table : CoreTables())
        rows << table + QLatin1Char(':')
                    + m_app->column(QStringLiteral("select quote(iid) || '|' || quote(%1) from %2 order by iid")
                                        .arg(shown.value(table), table))
                          .join(QLatin1Char(','));
    return rows.join(QLatin1Char('\n'));
}

void WriteGuardTest::writesOutsideTheStoreAreRefused_data()
{
    QTest::addColumn<QString>("sql");
    // Each statement is put together in a way a text search would not see: split literals,
    // a name given through arg(), another letter case, a replace.
    for (const QString &table : CoreTables()) {
        const QString spread = table.left(3) + QStringLiteral("") + table.mid(3);
        QTest::newRow(qPrintable(table + QStringLiteral(" insert")))
            << QStringLiteral("INSERT INTO %1(iid) VALUES(99)").arg(spread.toUpper());
        QTest::newRow(qPrintable(table + QStringLiteral(" replace")))
            << QStringLiteral("replace into %1(iid) values(1)").arg(spread);
        QTest::newRow(qPrintable(table + QStringLiteral(" update")))
            << QStringLiteral("update %1 set iid=iid+100").arg(spread);
        QTest::newRow(qPrintable(table + QStringLiteral(" delete")))
            << QStringLiteral("delete from main.%1").arg(spread);
    }
}

void WriteGuardTest::writesOutsideTheStoreAreRefused()
{
    QFETCH(QString, sql);
    const QString before = snapshot();
    int announced = 0;
    connect(&Store::instance(), &Store::changed, this, [&] { ++announced; });

    // Through a work query, a statement prepared once, and the connection itself.
    Query *q = DemoDM->qup;
    q->close();
    q->setSql(sql);
    QVERIFY_THROWS_EXCEPTION(DbError, q->execute());
    QVERIFY_THROWS_EXCEPTION(DbError, DbStatement(&DemoDM->democnn, sql));
    QVERIFY_THROWS_EXCEPTION(DbError, DemoDM->democnn.exec(sql));

    QCOMPARE(snapshot(), before);
    QCOMPARE(announced, 0);
    disconnect(&Store::instance(), nullptr, this, nullptr);
    // The connection is left usable: reads go on.
    QCOMPARE(m_app->scalar(QStringLiteral("select count(*) from x_djmxb")), QStringLiteral("1"));
}

// The store's own operations write, and announce what kind of record they changed once their
// transaction is kept.
void WriteGuardTest::storeOperationsWriteAndAnnounce()
{
    QList<DataChanges> heard;
    connect(&Store::instance(), &Store::changed, this, [&](DataChanges what) { heard << what; });
    SaveParty({QStringLiteral("华东医药"), QStringLiteral("0571-1"), QString(), QStringLiteral("hdyy"),
               QStringLiteral("客户")});
    disconnect(&Store::instance(), nullptr, this, nullptr);
    QCOMPARE(m_app->scalar(QStringLiteral("select khdh from x_khmcb where khmc='华东医药'")), QStringLiteral("0571-1"));
    QCOMPARE(heard, QList<DataChanges>{DataChange::Parties});
}

void WriteGuardTest::undoneOperationAnnouncesNothing()
{
    int announced = 0;
    connect(&Store::instance(), &Store::changed, this, [&] { ++announced; });
    // Taken by another party of the kind: refused before anything is written.
    QVERIFY_THROWS_EXCEPTION(DbError, EditPartyCell(m_app->scalar(QStringLiteral("select iid from x_khmcb")).toLongLong() + 1000,
                                                    QStringLiteral("客户"), QStringLiteral("khmc"),
                                                    QStringLiteral("康宁药房")));
    disconnect(&Store::instance(), nullptr, this, nullptr);
    QCOMPARE(announced, 0);
}

// Tables the store does not keep (the scratch lines, the settings) are written by their pages.
void WriteGuardTest::otherTablesStayWritable()
{
    DemoDM->democnn.exec(QStringLiteral("insert into x_djmxlsb(djh,spmc) values('XS240315000002','甘草片')"));
    DemoDM->democnn.exec(QStringLiteral("update x_djmxlsb set sl=2"));
    DemoDM->democnn.exec(QStringLiteral("delete from x_djmxlsb"));
    QCOMPARE(m_app->scalar(QStringLiteral("select count(*) from x_djmxlsb")), QStringLiteral("0"));
}

QTEST_MAIN(WriteGuardTest)
#include "test_writeguard.moc"
