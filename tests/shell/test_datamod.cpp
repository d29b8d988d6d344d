#include "platform/database/dbquery.h"
#include "platform/widgets/workprogress.h"
#include "shell/datamod.h"
#include "shell/passwords.h"
#include "shell/schema.h"
#include "support/appfolder.h"

#include <QtTest>

namespace {
void addScratchLine(const QString &djh, const QString &spmc, double sl)
{
    Query *in = DemoDM->qin;
    in->setSql(QStringLiteral(
        "insert into x_djmxlsb(djh,khmc,drq,spmc,dj,sl,je,djlx,zl,scrq) values(:djh,:khmc,:drq,:spmc,:dj,:sl,:je,:djlx,:zl,:scrq)"));
    in->setText(QStringLiteral("djh"), djh);
    in->setText(QStringLiteral("khmc"), QStringLiteral("杭州康宁大药房"));
    in->setDate(QStringLiteral("drq"), QDate(2024, 3, 15));
    in->setText(QStringLiteral("spmc"), spmc);
    in->setFloat(QStringLiteral("dj"), 12.5);
    in->setFloat(QStringLiteral("sl"), sl);
    in->setFloat(QStringLiteral("je"), 12.5 * sl);
    in->setText(QStringLiteral("djlx"), QStringLiteral("出库单"));
    in->setText(QStringLiteral("zl"), QStringLiteral("国药准字H13020885"));
    in->setText(QStringLiteral("scrq"), QStringLiteral("2024-03-01"));
    in->execute();
}

QStringList rows(TestAppFolder &app, const QString &table)
{
    Query q(&DemoDM->democnn, QStringLiteral("rows"));
    q.setSql(QStringLiteral("select * from %1 order by iid").arg(table));
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << q.fieldName(c) + QLatin1Char('=') + Query::displayText(q.cell(q.currentRow(), c));
        out << cells.join(QLatin1Char('|'));
    }
    Q_UNUSED(app);
    return out;
}
} // namespace

class DataModuleTest : public QObject {
    Q_OBJECT
private slots:
    void linesRoundTripWithEveryColumnAndIid();
    void scratchIdsNeverCollideWithStoredLines();
    void goodsKeyAndPartyKindMakeDistinctRows();
    void moduleHoldsItsNamedQueriesAndReportSets();
    void passwordsAreHashed();
    void missingIndexesAreAddedUnderProgress();
};

void DataModuleTest::linesRoundTripWithEveryColumnAndIid()
{
    TestAppFolder app;
    addScratchLine(QStringLiteral("XS240315000001"), QStringLiteral("阿莫西林胶囊"), 2);
    addScratchLine(QStringLiteral("XS240315000001"), QStringLiteral("维生素C片"), 3);
    const QStringList entered = rows(app, QStringLiteral("x_djmxlsb"));
    app.exec(QStringLiteral("insert into x_djmxb select * from x_djmxlsb"));
    QCOMPARE(rows(app, QStringLiteral("x_djmxb")), entered);
    app.exec(QStringLiteral("delete from x_djmxlsb"));
    Query *q = DemoDM->qin;
    q->setSql(QStringLiteral(" insert into x_djmxlsb select * from x_djmxb where djh= :djh "));
    q->setText(QStringLiteral("djh"), QStringLiteral("XS240315000001"));
    QCOMPARE(q->execute(), 2);
    QCOMPARE(rows(app, QStringLiteral("x_djmxlsb")), entered);
}

void DataModuleTest::scratchIdsNeverCollideWithStoredLines()
{
    TestAppFolder app;
    addScratchLine(QStringLiteral("XS240315000001"), QStringLiteral("甲"), 1);
    addScratchLine(QStringLiteral("XS240315000001"), QStringLiteral("乙"), 1);
    app.exec(QStringLiteral("insert into x_djmxb select * from x_djmxlsb"));
    app.exec(QStringLiteral("delete from x_djmxlsb"));
    addScratchLine(QStringLiteral("XS240315000002"), QStringLiteral("丙"), 1);
    app.exec(QStringLiteral("insert into x_djmxb select * from x_djmxlsb"));
    QCOMPARE(app.column(QStringLiteral("select iid from x_djmxb order by iid")),
             QStringList({"1", "2", "3"}));
}

void DataModuleTest::goodsKeyAndPartyKindMakeDistinctRows()
{
    TestAppFolder app;
    app.exec(QStringLiteral(
        "insert into x_spmcb(spmc,xhgg,ph,yxrq,pzwj,sccj,scrq) values"
        "('阿莫西林胶囊','0.25g','A1','2026-01-01','H1','华北','2024-01-01'),"
        "('阿莫西林胶囊','0.25g','A1','2026-01-01','H1','华北','2024-01-02')"));
    QCOMPARE(app.scalar(QStringLiteral(
                 "select count(*) from (select distinct spmc,xhgg,ph,yxrq,pzwj,sccj,scrq from x_spmcb)")),
             QStringLiteral("2"));
    app.exec(QStringLiteral("insert into x_khmcb(khmc,bz) values('华东医药','客户'),('华东医药','供应商')"));
    QCOMPARE(app.column(QStringLiteral("select bz from x_khmcb where khmc='华东医药' order by iid")),
             QStringList({"客户", "供应商"}));
    // Text never holds NULL: a column left out of an insert reads as empty text.
    QCOMPARE(app.scalar(QStringLiteral("select count(*) from x_khmcb where khdh=''")), QStringLiteral("2"));
}

void DataModuleTest::moduleHoldsItsNamedQueriesAndReportSets()
{
    TestAppFolder app;
    for (const char *name : {"qcx", "qup", "qin", "qins", "qsum", "qy", "qdel", "qlsh", "qmax", "qyy",
                             "qq", "qcxk", "qlscx", "qsj", "qdc", "qkel", "qz", "qzbd", "qcxbd", "qzh"})
        QVERIFY2(DemoDM->query(QString::fromLatin1(name)), name);
    for (const char *name : {"qsplsb", "qdjcx", "qdjhz", "qkh2", "qsp", "qzg", "qdckh", "qdcsp", "qzy"})
        QVERIFY2(DemoDM->dataSource(QString::fromLatin1(name) + QStringLiteral("_s")), name);
    ReportDataSet *lines = DemoDM->reportDataSet(QStringLiteral("qdddzdb_s"));
    QVERIFY(lines);
    QCOMPARE(lines->master(), DemoDM->reportDataSet(QStringLiteral("qkhdzdb_s")));
    QCOMPARE(lines->indexFields(), QStringList({"zdjh", "ixh"}));
    QCOMPARE(DemoDM->reportDataSet(QStringLiteral("qddddb_s"))->masterFields(), QStringList({"khmc"}));
    DemoDM->qkh->open();
    QVERIFY(DemoDM->qkh->hasField(QStringLiteral("gsmc")));
    DemoDM->qllcx->open();
    QCOMPARE(DemoDM->qllcx->fieldCount(), 6);
}

void DataModuleTest::passwordsAreHashed()
{
    TestAppFolder app;
    const QString stored = app.scalar(QStringLiteral("select mm from zgxxb where py='001'"));
    QVERIFY(stored != TestAppFolder::kAdminPassword);
    QVERIFY(!stored.contains(TestAppFolder::kAdminPassword));
    QVERIFY(VerifyPassword(TestAppFolder::kAdminPassword, stored));
    QVERIFY(!VerifyPassword(QStringLiteral("Admin"), stored));
    QVERIFY(!VerifyPassword(QString(), stored));
    const QString a = HashPassword(QStringLiteral("密码123"));
    QVERIFY(a != HashPassword(QStringLiteral("密码123"))); // salted
    QVERIFY(VerifyPassword(QStringLiteral("密码123"), a));
    QVERIFY(VerifyPassword(QString(), QString()));
    QVERIFY(!VerifyPassword(QStringLiteral("x"), QString()));
}

QTEST_MAIN(DataModuleTest)
// A file made before some indexes were added gets them at its opening, which takes seconds
// over a year of history: a progress window says so. A file that has them all shows nothing.
void DataModuleTest::missingIndexesAreAddedUnderProgress()
{
    TestAppFolder app;
    const QString indexes = QStringLiteral("select name from sqlite_master where type='index' and name like 'ix_%' order by name");
    const QStringList all = app.column(indexes);
    app.exec(QStringLiteral("drop index ix_spmcb_search_name"));
    app.exec(QStringLiteral("drop index ix_djmxb_drq"));
    WorkProgressSeam::StartRecording();
    AddMissingIndexes(DemoDM->democnn);
    QCOMPARE(app.column(indexes), all);
    QCOMPARE(WorkProgressSeam::Recorded(),
             (QList<WorkProgressSeam::Shown>{{QStringLiteral("正在为数据库建立索引，请稍候……"), 100}}));
    WorkProgressSeam::StartRecording();
    AddMissingIndexes(DemoDM->democnn);
    QVERIFY(WorkProgressSeam::Recorded().isEmpty());
    WorkProgressSeam::StopRecording();
}

#include "test_datamod.moc"
