#include "shell/demodata.h"

#include "platform/dberror.h"
#include "platform/dbconnection.h"
#include "platform/dbquery.h"
#include "platform/dbtransaction.h"
#include "shell/passwords.h"

#include <QFile>

bool AddDemoData(const QString &path, const QByteArray &key, QString *error)
{
    DbConnection connection;
    if (connection.open(path, key) != DbConnection::OpenResult::Ok) {
        if (error)
            *error = connection.lastError();
        return false;
    }
    QFile file(QStringLiteral(":/demo.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("the sample is missing from the program");
        return false;
    }
    try {
        DbTransaction tx(connection);
        connection.exec(QString::fromUtf8(file.readAll()));
        // The sample operators all share one password, stored hashed like any other.
        Query update(&connection, QStringLiteral("demo"));
        update.setSql(QStringLiteral("update zgxxb set mm= :mm where py<> :py"));
        update.setText(QStringLiteral("mm"), HashPassword(kDemoOperatorPassword));
        update.setText(QStringLiteral("py"), QStringLiteral("001"));
        update.execute();
        tx.commit();
    } catch (const DbError &e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}
