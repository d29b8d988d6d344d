#include "platform/filecopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}
} // namespace

bool ReplaceFileWithCopy(const QString &source, const QString &target, QString *error)
{
    if (!QFileInfo(source).isFile())
        return fail(error, QStringLiteral("%1: not a file").arg(source));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("%1: %2").arg(source, in.errorString()));
    // QSaveFile writes to a temporary file in the target's folder and renames it on commit;
    // without commit the temporary file is removed and the target stays untouched.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("%1: %2").arg(target, out.errorString()));
    QByteArray chunk;
    while (!in.atEnd()) {
        chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return fail(error, QStringLiteral("%1: %2").arg(source, in.errorString()));
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return fail(error, QStringLiteral("%1: %2").arg(target, out.errorString()));
        }
    }
    if (!out.commit())
        return fail(error, QStringLiteral("%1: %2").arg(target, out.errorString()));
    return true;
}
