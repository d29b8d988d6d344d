/*
 * Tests the database initializer by running it as a child process against a temporary directory,
 * then opening the resulting file with a default-constructed DatabaseKey and checking it through
 * SQL. The first case runs with an admin password and expects exactly one row in zgxxb whose
 * stored hash verifies, and no rows in x_spmcb. The second case runs with --demo and checks the
 * sample rows and their values. It then checks that a second run fails and leaves the file
 * byte-for-byte unchanged.
 */
#include "platform/database/dbconnection.h"
#include "platform/database/dbquery.h"
#include "shell/dbkey.h"
#include "store/demodata.h"
#include "shell/passwords.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Stdout and stderr are merged so callers can search a single text. The function waits up to 60
// seconds and returns the exit code; when output is given, it receives everything the tool
// printed.
int runInitdb(const QStringList &args, QString *output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QUINTARA_APP_DIR "/quintara-initdb"), args);
    p.waitForFinished(60000);
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitCode();
}

QString scalar(DbConnection &c, const QString &sql)
{
    Query q(&c, QStringLiteral("t"));
    q.setSql(sql);
    q.open();
    // Returns the first row's first column as display text, so a count compares as a string such
    // as "1".
    return Query::displayText(q.cell(0, 0));
}
} // namespace

class InitDbTest : public QObject {
    Q_OBJECT
private slots:
    void createsEncryptedDatabaseWithSuperUser();
    void demoAddsSampleAndRefusesToOverwrite();
};

void InitDbTest::createsEncryptedDatabaseWithSuperUser()
{
    QTemporaryDir dir;
    QCOMPARE(runInitdb({QStringLiteral("--admin-password"), QStringLiteral("s3cret"), dir.path()}), 0);
    DbConnection c;
    QCOMPARE(c.open(dir.filePath(QStringLiteral("keldemo.mdb")), DatabaseKey()), DbConnection::OpenResult::Ok);
    QCOMPARE(scalar(c, QStringLiteral("select count(*) from zgxxb")), QStringLiteral("1"));
    QCOMPARE(scalar(c, QStringLiteral("select zgxm||'/'||jqx from zgxxb where py='001'")), QStringLiteral("系统管理员/否"));
    QVERIFY(VerifyPassword(QStringLiteral("s3cret"), scalar(c, QStringLiteral("select mm from zgxxb"))));
    QCOMPARE(scalar(c, QStringLiteral("select count(*) from x_spmcb")), QStringLiteral("0"));
}

void InitDbTest::demoAddsSampleAndRefusesToOverwrite()
{
    QTemporaryDir dir;
    QCOMPARE(runInitdb({QStringLiteral("--demo"), dir.path()}), 0);
    const QString path = dir.filePath(QStringLiteral("keldemo.mdb"));
    {
        DbConnection c;
        QCOMPARE(c.open(path, DatabaseKey()), DbConnection::OpenResult::Ok);
        QVERIFY(VerifyPassword(kDefaultAdminPassword, scalar(c, QStringLiteral("select mm from zgxxb where py='001'"))));
        // Each sample operator's password is hashed on its own: one salt shared by all would
        // show at once that they share one password.
        QStringList hashes;
        for (const char *number : {"002", "003", "004", "005"}) {
            const QString hash = scalar(c, QStringLiteral("select mm from zgxxb where py='%1'").arg(QLatin1String(number)));
            QVERIFY2(VerifyPassword(kDemoOperatorPassword, hash), number);
            hashes << hash;
        }
        // Four entries remain only if no two operators got the same hash, even though they share
        // one password.
        hashes.removeDuplicates();
        QCOMPARE(hashes.size(), 4);
        // Operators 002 to 005 must carry exactly two distinct bz values between them.
        QCOMPARE(scalar(c, QStringLiteral("select count(distinct bz) from zgxxb where py<>'001'")), QStringLiteral("2"));
        QVERIFY(scalar(c, QStringLiteral("select count(*) from x_khmcb where bz='客户'")).toInt() >= 3);
        QVERIFY(scalar(c, QStringLiteral("select count(*) from x_khmcb where bz='供应商'")).toInt() >= 2);
        QVERIFY(scalar(c, QStringLiteral("select count(*) from x_spmcb")).toInt() >= 20);
        // every batch has exactly one stock row with quantity x purchase price as its value
        QCOMPARE(scalar(c, QStringLiteral(
                     "select count(*) from x_spmcb s join x_jxcb j on s.spmc=j.spmc and s.xhgg=j.xhgg and s.ph=j.ph "
                     "and s.yxrq=j.yxrq and s.pzwj=j.pzwj and s.sccj=j.sccj and s.scrq=j.scrq "
                     "where abs(j.je - j.sl*s.jhdj) < 0.001")),
                 scalar(c, QStringLiteral("select count(*) from x_spmcb")));
    }
    // Raw bytes are captured so the refused run can be shown to have written nothing.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QString output;
    // Rerunning on the same directory must exit nonzero and print a message containing "exists".
    QVERIFY(runInitdb({dir.path()}, &output) != 0);
    QVERIFY(output.contains(QStringLiteral("exists")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

QTEST_GUILESS_MAIN(InitDbTest)
#include "test_initdb.moc"
