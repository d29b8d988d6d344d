#include "platform/database/dberror.h"

#include <cerrno>
#include <sqlcipher/sqlite3.h>

QString DbError::operatorText(int code, const QString &engineMessage)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正在被另一个程序使用，请稍后再试！");
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        // The engine writes its journal beside the database: a folder it cannot write in
        // refuses every change, even when the file itself could be written.
        return QStringLiteral("程序所在的文件夹或数据库文件不能写入，请检查它们的写入权限！");
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满，数据没有写入！");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件出错，数据没有写入！");
    case SQLITE_CORRUPT:
        return QStringLiteral("数据库文件已经损坏！");
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件不是本系统的数据库文件！");
    case SQLITE_ERROR:
        // A table or column that is missing means a file made by something else.
        if (engineMessage.startsWith(QLatin1String("no such table"))
            || engineMessage.startsWith(QLatin1String("no such column")))
            return QStringLiteral("数据库文件不是本系统的数据库文件！");
        break;
    default:
        break;
    }
    return QStringLiteral("数据库出错：%1").arg(engineMessage);
}

QString DbError::operatorTextOfSystemError(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // the largest file the system lets the program write
        return operatorText(SQLITE_FULL, QString());
    case EROFS:
    case EACCES:
    case EPERM:
        return operatorText(SQLITE_PERM, QString());
    case EIO:
        return operatorText(SQLITE_IOERR, QString());
    default:
        return QString();
    }
}

DbError DbError::fromEngine(sqlite3 *db, int code, const QString &sql)
{
    const QString engine = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    if (db) {
        const int extended = sqlite3_extended_errcode(db);
        if (extended != SQLITE_OK)
            code = extended;
    }
    QString detail = engine;
    if (!sql.isEmpty())
        detail += QStringLiteral(": ") + sql.simplified();
    return DbError(operatorText(code, engine), code & 0xff, detail);
}
