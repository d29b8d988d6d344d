#include "support/appfolder.h"

#include "platform/system/appdir.h"
#include "platform/system/clock.h"
#include "platform/database/dbquery.h"
#include "shell/datamod.h"
#include "shell/dbkey.h"
#include "shell/global.h"
#include "shell/schema.h"

#include <QDir>
#include <stdexcept>

const QString TestAppFolder::kAdminPassword = QStringLiteral("admin");

TestAppFolder::TestAppFolder(const QDateTime &now, bool withGlobals) : m_globals(withGlobals)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    AppDir::Override(m_dir.path(), QStringLiteral("quintara"));
    Clock::SetFixed(now);
    QString error;
    if (!CreateDatabase(databasePath(), DatabaseKey(), kAdminPassword, &error))
        throw std::runtime_error(error.toStdString());
    if (m_globals) {
        GlobalSettings = new TGlobal();
        DemoDM = new TDemoDM();
        if (DemoDM->connect() != DbConnection::OpenResult::Ok)
            throw std::runtime_error("cannot open the test database");
    }
}

TestAppFolder::~TestAppFolder()
{
    if (m_globals) {
        delete DemoDM;
        DemoDM = nullptr;
        delete GlobalSettings;
        GlobalSettings = nullptr;
    }
    ResetLoginState();
    Clock::SetFixed(QDateTime());
    AppDir::Override(QString());
}

QString TestAppFolder::file(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QString TestAppFolder::databasePath() const
{
    return file(QStringLiteral("keldemo.mdb"));
}

QString TestAppFolder::iniPath() const
{
    return file(QStringLiteral("quintara.ini"));
}

QStringList TestAppFolder::column(const QString &sql) const
{
    Query q(&DemoDM->democnn, QStringLiteral("test"));
    q.setSql(sql);
    q.open();
    QStringList values;
    for (q.first(); !q.eof(); q.next())
        values << Query::displayText(q.cell(q.currentRow(), 0));
    return values;
}

QString TestAppFolder::scalar(const QString &sql) const
{
    const QStringList values = column(sql);
    return values.isEmpty() ? QString() : values.first();
}

void TestAppFolder::exec(const QString &sql) const
{
    // Rows laid out here stand for rows another writer put in the file: they go past the
    // guard that keeps the program's own pages from writing the core tables.
    const OtherWriterScope otherWriter;
    DemoDM->democnn.exec(sql);
    // Catalogue rows a test writes here stand for rows the program wrote: they get the pinyin
    // key the store gives every row it writes (rows written by another tool are tested apart).
    if (sql.contains(QLatin1String("x_spmcb"), Qt::CaseInsensitive))
        DemoDM->democnn.exec(QStringLiteral("update x_spmcb set pypx=pinyinkey(spmc,xhgg) "
                                            "where pypx is null or pypx<>pinyinkey(spmc,xhgg)"));
}

OtherWriterScope::OtherWriterScope() : m_scope(DemoDM->writeGuard()) {}
