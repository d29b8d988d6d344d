// One copy of the program per database folder: a second one started on the same folder is
// refused before it reads or writes anything, the database tool waits its turn as well, and a
// copy that was killed leaves nothing behind that would stop the next start.
#include "platform/system/folderlock.h"
#include "shell/databaseinuse.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

QStringList listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

bool waitUntil(const std::function<bool()> &condition, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// A copy started on a database another copy holds says so, and waits for its message to be read.
bool toldInUse(QProcess &p)
{
    if (!p.waitForStarted())
        return false;
    QByteArray told;
    return waitUntil([&] {
        told += p.readAllStandardError();
        return told.contains(kDatabaseInUse.toUtf8());
    });
}

// The program copied into a folder of its own with a new database beside it.
class ProgramFolder {
public:
    // databaseLink: how keldemo.mdb reaches another folder's database ("symbolic", "hard"),
    // empty for a new database of its own.
    explicit ProgramFolder(const ProgramFolder *other = nullptr, const QString &databaseLink = QString())
    {
        m_ok = QFile::copy(QStringLiteral(QUINTARA_APP_DIR "/quintara"), program());
        if (other) {
            const QByteArray from = QFile::encodeName(other->database());
            const QByteArray to = QFile::encodeName(database());
            m_ok = m_ok && (databaseLink == QLatin1String("symbolic") ? ::symlink(from.constData(), to.constData())
                                                                      : ::link(from.constData(), to.constData())) == 0;
            return;
        }
        QProcess initdb;
        initdb.start(QStringLiteral(QUINTARA_APP_DIR "/quintara-initdb"), {m_dir.path()});
        m_ok = m_ok && initdb.waitForFinished(60000) && initdb.exitCode() == 0;
    }
    bool ok() const { return m_ok; }
    QString path() const { return m_dir.path(); }
    QString program() const { return m_dir.filePath(QStringLiteral("quintara")); }
    QString database() const { return m_dir.filePath(QStringLiteral("keldemo.mdb")); }

    void start(QProcess &p) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(program(), {});
    }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

} // namespace

class SingleCopyTest : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefusedAndTouchesNothing();
    void databaseToolWaitsForTheProgram();
    void lockOfOneProcessIsFreedWhenItGoes();
    void databaseReachedThroughALinkIsHeld_data();
    void databaseReachedThroughALinkIsHeld();
};

void SingleCopyTest::secondCopyIsRefusedAndTouchesNothing()
{
    ProgramFolder folder;
    QVERIFY(folder.ok());
    QProcess first;
    folder.start(first);
    QVERIFY(first.waitForStarted());
    // The first copy holds the folder once it runs (it waits at its login).
    QVERIFY(waitUntil([&] { return FolderLock::HeldElsewhere(folder.path()); }));
    const QStringList filesBefore = listing(folder.path());
    const QByteArray databaseBefore = fileHash(folder.database());

    QProcess second;
    folder.start(second);
    QVERIFY(toldInUse(second));
    // The second copy waits for its message to be read; it has touched nothing meanwhile.
    QCOMPARE(listing(folder.path()), filesBefore);
    QCOMPARE(fileHash(folder.database()), databaseBefore);
    second.kill();
    second.waitForFinished();
    QCOMPARE(first.state(), QProcess::Running);

    // A killed copy leaves no marker: the next start takes the folder at once.
    first.kill();
    QVERIFY(first.waitForFinished());
    QCOMPARE(listing(folder.path()), filesBefore);
    QProcess third;
    folder.start(third);
    QVERIFY(third.waitForStarted());
    QVERIFY(waitUntil([&] { return FolderLock::HeldElsewhere(folder.path()); }));
    QTest::qWait(300);
    QCOMPARE(third.state(), QProcess::Running);
    QVERIFY(!third.readAllStandardError().contains(kDatabaseInUse.toUtf8()));
    third.kill();
    third.waitForFinished();
}

void SingleCopyTest::databaseToolWaitsForTheProgram()
{
    QTemporaryDir dir;
    FolderLock program; // stands for the program running on the folder
    QCOMPARE(program.acquire(dir.path()), FolderLock::Result::Locked);
    QProcess initdb;
    initdb.start(QStringLiteral(QUINTARA_APP_DIR "/quintara-initdb"), {dir.path()});
    QVERIFY(initdb.waitForFinished(60000));
    QCOMPARE(initdb.exitCode(), 1);
    QVERIFY(initdb.readAllStandardError().contains(kDatabaseInUse.toUtf8()));
    QVERIFY(listing(dir.path()).isEmpty());

    program.release();
    initdb.start(QStringLiteral(QUINTARA_APP_DIR "/quintara-initdb"), {dir.path()});
    QVERIFY(initdb.waitForFinished(60000));
    QCOMPARE(initdb.exitCode(), 0);
    QCOMPARE(listing(dir.path()), QStringList{QStringLiteral("keldemo.mdb")});
}

void SingleCopyTest::lockOfOneProcessIsFreedWhenItGoes()
{
    QTemporaryDir dir;
    {
        FolderLock a;
        QCOMPARE(a.acquire(dir.path()), FolderLock::Result::Locked);
        FolderLock b;
        QCOMPARE(b.acquire(dir.path()), FolderLock::Result::HeldElsewhere);
        QVERIFY(FolderLock::HeldElsewhere(dir.path()));
    }
    QVERIFY(!FolderLock::HeldElsewhere(dir.path()));
    QVERIFY(listing(dir.path()).isEmpty());
}

void SingleCopyTest::databaseReachedThroughALinkIsHeld_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("symbolic link") << "symbolic";
    QTest::newRow("hard link") << "hard";
}

// A second folder whose keldemo.mdb is a link to the first one's database is the same database:
// the program started there and the database tool are refused.
void SingleCopyTest::databaseReachedThroughALinkIsHeld()
{
    QFETCH(QString, link);
    ProgramFolder folder;
    QVERIFY(folder.ok());
    ProgramFolder linked(&folder, link);
    QVERIFY(linked.ok());
    QProcess first;
    folder.start(first);
    QVERIFY(first.waitForStarted());
    QVERIFY(waitUntil([&] { return FolderLock::HeldElsewhere(folder.path()); }));
    const QByteArray databaseBefore = fileHash(folder.database());
    // The second folder itself is free; its database is not.
    QVERIFY(!FolderLock::HeldElsewhere(linked.path()));
    QVERIFY(FolderLock::HeldElsewhere(linked.path(), QStringLiteral("keldemo.mdb")));

    QProcess second;
    linked.start(second);
    QVERIFY(toldInUse(second));
    second.kill();
    second.waitForFinished();

    QProcess initdb;
    initdb.start(QStringLiteral(QUINTARA_APP_DIR "/quintara-initdb"), {linked.path()});
    QVERIFY(initdb.waitForFinished(60000));
    QCOMPARE(initdb.exitCode(), 1);
    QVERIFY(initdb.readAllStandardError().contains(kDatabaseInUse.toUtf8()));
    QCOMPARE(fileHash(folder.database()), databaseBefore);
    QCOMPARE(first.state(), QProcess::Running);

    // With the first copy gone, the database is free through the link as well.
    first.kill();
    QVERIFY(first.waitForFinished());
    QVERIFY(!FolderLock::HeldElsewhere(linked.path(), QStringLiteral("keldemo.mdb")));
}

QTEST_MAIN(SingleCopyTest)
#include "test_singlecopy.moc"
