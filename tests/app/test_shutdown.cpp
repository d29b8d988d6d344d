/*
 * Tests the backup copy of the database made when the main window closes, and AutomaticBackup
 * called directly. Each test builds its own TestAppFolder, fixes the clock so that the copy name
 * carries a known hour, and then lists the folder. closeAt sets the clock and writes the target
 * folder into Edit213 on the help page before calling FormClose, because the close reads the
 * folder from that edit. A close at 17:05 on 2024-05-31 gives 2024053117keldemo.mdb, one name per
 * hour. FileCopySeam forces a failed write or flush and must be reset after each use.
 */
#include "platform/system/clock.h"
#include "platform/database/dbconnection.h"
#include "platform/system/filecopy.h"
#include "shell/autobackup.h"
#include "shell/datamod.h"
#include "shell/dbkey.h"
#include "app/formmain.h"
#include "app/tabhelp.h"
#include "support/appfolder.h"
#include "support/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

namespace {

// Only names containing keldemo.mdb are listed, sorted by name, so other files in the folder never
// disturb the ordered comparisons.
QStringList copiesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*keldemo.mdb*")}, QDir::Files, QDir::Name);
}

// Every file and folder except . and .., sorted by name, so a leftover partial copy would show up
// here.
QStringList everythingIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// The clock is fixed before the close so the copy name takes this moment's hour.
void closeAt(const QDateTime &moment, const QString &folder)
{
    Clock::SetFixed(moment);
    Formmain->page<TTabHelp>()->Edit213->setText(folder);
    Formmain->FormClose();
}

} // namespace

class ShutdownTest : public QObject {
    Q_OBJECT
private slots:
    void closeLeavesOneCopyPerHour();
    void closingTheWindowDisconnectsAndBacksUp();
    void noCopyIntoDatBesideTheProgram_data();
    void noCopyIntoDatBesideTheProgram();
    void emptyFolderCreatesNothing();
    void folderThatCannotBeMadeIsIgnored();
    void failedCopyKeepsTheCopyOfTheHour();
};

// A full disk at the close: the copy made earlier in the same hour stays whole, and no
// half-written file is left in the folder.
void ShutdownTest::failedCopyKeepsTheCopyOfTheHour()
{
    TestAppFolder app;
    const QString folder = app.file(QStringLiteral("data"));
    Clock::SetFixed(QDateTime(QDate(2024, 5, 31), QTime(17, 5)));
    const QString copy = AutomaticBackup(folder);
    QVERIFY(!copy.isEmpty());
    QFile first(copy);
    QVERIFY(first.open(QIODevice::ReadOnly));
    // The bytes of the hour's first copy, to compare after each failed attempt.
    const QByteArray before = first.readAll();
    first.close();
    // The database now differs from the copy, so an unchanged copy proves the failed attempt did
    // not overwrite it.
    app.exec(QStringLiteral("insert into x_sccjb(sccj) values ('厂二')"));
    // The first round fails a write and the second a flush; Reset comes before the checks so the
    // next round starts without a forced failure.
    for (bool flush : {false, true}) {
        if (flush)
            FileCopySeam::FailFlush();
        else
            FileCopySeam::FailWrite(1);
        QVERIFY(AutomaticBackup(folder).isEmpty());
        FileCopySeam::Reset();
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), before);
        first.close();
        // The only entry is the earlier copy: no partial file survives either failure.
        QCOMPARE(everythingIn(folder), QStringList{QStringLiteral("2024053117keldemo.mdb")});
    }
}

void ShutdownTest::closeLeavesOneCopyPerHour()
{
    TestAppFolder app;
    app.exec(QStringLiteral("insert into x_sccjb(sccj) values ('厂一')"));
    MainWindowFixture windows;
    QVERIFY(windows.startAsSuperUser());
    const QString folder = Formmain->page<TTabHelp>()->Edit213->text(); // the default beside the program
    QCOMPARE(folder, app.file(QStringLiteral("data")));
    // The folder does not exist yet, so the close must create it.
    QVERIFY(!QFileInfo::exists(folder));

    closeAt(QDateTime(QDate(2024, 5, 31), QTime(17, 5)), folder);
    QVERIFY(!DemoDM->connected());
    QCOMPARE(copiesIn(folder), QStringList{QStringLiteral("2024053117keldemo.mdb")});

    // The copy is the database itself.
    DbConnection copy;
    QCOMPARE(copy.open(QDir(folder).filePath(QStringLiteral("2024053117keldemo.mdb")), DatabaseKey()),
             DbConnection::OpenResult::Ok);
    copy.close();

    // A later close in the same hour replaces it with the newer state.
    QCOMPARE(DemoDM->connect(), DbConnection::OpenResult::Ok);
    app.exec(QStringLiteral("insert into x_sccjb(sccj) values ('厂二')"));
    // 17:59:59 is still hour 17, so the name is the same and the copy is replaced.
    closeAt(QDateTime(QDate(2024, 5, 31), QTime(17, 59, 59)), folder);
    QCOMPARE(copiesIn(folder), QStringList{QStringLiteral("2024053117keldemo.mdb")});
    QFile original(app.databasePath());
    QFile latest(QDir(folder).filePath(QStringLiteral("2024053117keldemo.mdb")));
    QVERIFY(original.open(QIODevice::ReadOnly) && latest.open(QIODevice::ReadOnly));
    QCOMPARE(latest.readAll(), original.readAll());

    // The next hour gets its own copy.
    closeAt(QDateTime(QDate(2024, 5, 31), QTime(18, 0)), folder);
    QCOMPARE(copiesIn(folder),
             (QStringList{QStringLiteral("2024053117keldemo.mdb"), QStringLiteral("2024053118keldemo.mdb")}));
}

void ShutdownTest::closingTheWindowDisconnectsAndBacksUp()
{
    // The moment given here is the one in the copy name: 2024-01-02 03:04 gives 2024010203.
    TestAppFolder app(QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
    MainWindowFixture windows;
    QVERIFY(windows.startAsSuperUser());
    const QString folder = app.file(QStringLiteral("chosen"));
    Formmain->page<TTabHelp>()->Edit213->setText(folder); // typed by hand: used by this run's close
    // The ordinary window close goes through the same backup as FormClose.
    QVERIFY(Formmain->close());
    QVERIFY(!DemoDM->connected());
    QCOMPARE(copiesIn(folder), QStringList{QStringLiteral("2024010203keldemo.mdb")});
}

void ShutdownTest::noCopyIntoDatBesideTheProgram_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("blanks");
    QTest::newRow("dat") << "dat" << false;
    QTest::newRow("DAT") << "DAT" << false;
    // Leading and trailing blanks do not get round the refusal, and neither does the letter case
    // in the two rows above.
    QTest::newRow("Dat with blanks") << "Dat" << true;
}

void ShutdownTest::noCopyIntoDatBesideTheProgram()
{
    QFETCH(QString, name);
    QFETCH(bool, blanks);
    TestAppFolder app;
    QString folder = app.file(name);
    if (blanks)
        folder = QStringLiteral("  ") + folder + QStringLiteral(" ");
    QVERIFY(AutomaticBackup(folder).isEmpty());
    QVERIFY(copiesIn(app.file(name)).isEmpty());

    // "data" beside the program is the default folder and does get its copy.
    QVERIFY(!AutomaticBackup(app.file(QStringLiteral("data"))).isEmpty());
    QCOMPARE(copiesIn(app.file(QStringLiteral("data"))).size(), 1);
}

void ShutdownTest::emptyFolderCreatesNothing()
{
    TestAppFolder app;
    MainWindowFixture windows; // not started: the folder edit stays empty
    QStringList before = everythingIn(app.path());
    Formmain->FormClose();
    QVERIFY(!DemoDM->connected());
    // The close writes the settings, and nothing else.
    before << QFileInfo(app.iniPath()).fileName();
    before.sort();
    before.removeDuplicates();
    QCOMPARE(everythingIn(app.path()), before);
    // A folder of blanks alone counts as empty.
    QVERIFY(AutomaticBackup(QStringLiteral("   ")).isEmpty());
    QCOMPARE(everythingIn(app.path()), before);
}

void ShutdownTest::folderThatCannotBeMadeIsIgnored()
{
    TestAppFolder app;
    // Only one level is created; a file in the way is no folder either.
    QVERIFY(AutomaticBackup(app.file(QStringLiteral("a/b"))).isEmpty());
    QVERIFY(!QFileInfo::exists(app.file(QStringLiteral("a"))));
    QFile blocker(app.file(QStringLiteral("taken")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file named taken stands where the folder would go; it is refused and left as a file.
    QVERIFY(AutomaticBackup(app.file(QStringLiteral("taken"))).isEmpty());
    QVERIFY(QFileInfo(app.file(QStringLiteral("taken"))).isFile());
}

QTEST_MAIN(ShutdownTest)
#include "test_shutdown.moc"
