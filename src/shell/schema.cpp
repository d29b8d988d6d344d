/*
 * Makes and checks the program's database: the schema script from the resources, the core table
 * names, a test for the program's tables, and a new file with its super user.
 */
#include "shell/schema.h"

#include "platform/database/dbconnection.h"
#include "platform/database/dbquery.h"
#include "shell/global.h"
#include "shell/passwords.h"
#include "shell/schemaupgrade.h"

#include <QFile>

QString SchemaScript()
{
    QFile file(QStringLiteral(":/schema.sql"));
    // A missing resource gives an empty script.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

const QStringList &CoreTables()
{
    static const QStringList tables{QStringLiteral("x_spmcb"), QStringLiteral("x_jxcb"),
                                    QStringLiteral("x_djhzb"), QStringLiteral("x_djmxb"),
                                    QStringLiteral("x_hkb"),   QStringLiteral("x_khmcb")};
    return tables;
}

bool HasProgramTables(DbConnection &connection)
{
    Query q(&connection, QStringLiteral("tables"));
    q.setSql(QStringLiteral("select count(*) as n from sqlite_master where type='table' "
                            "and name in ('zgxxb','x_djhzb','x_djmxb','x_jxcb','x_djmxlsb','x_spmcb','x_khmcb')"));
    q.open();
    // Seven names are listed, so all seven must exist; a file with only some of them does not
    // count.
    return q.asInt(QStringLiteral("n")) == 7;
}

bool CreateDatabase(const QString &path, const QByteArray &key, const QString &adminPassword,
                    QString *error)
{
    // create makes the file from the script; it is then opened again to add the first operator.
    if (!DbConnection::create(path, key, SchemaScript(), error))
        return false;
    DbConnection connection;
    if (connection.open(path, key) != DbConnection::OpenResult::Ok) {
        // error is optional; with null the cause is dropped and only the false return tells of the
        // failure.
        if (error)
            *error = connection.lastError();
        return false;
    }
    Query insert(&connection, QStringLiteral("admin"));
    insert.setSql(QStringLiteral("insert into zgxxb(py,zgxm,bz,mm,jqx) values(:py,:zgxm,:bz,:mm,:jqx)"));
    insert.setText(QStringLiteral("py"), kSuperUserNo);
    insert.setText(QStringLiteral("zgxm"), QStringLiteral("系统管理员"));
    insert.setText(QStringLiteral("bz"), QStringLiteral("经手人"));
    insert.setText(QStringLiteral("mm"), HashPassword(adminPassword));
    insert.setText(QStringLiteral("jqx"), QStringLiteral("否"));
    insert.execute();
    // Stamps the pinyin order now, so an upgrade of this file finds its sort keys current.
    StorePinyinStamp(connection);
    return true;
}
