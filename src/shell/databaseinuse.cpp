#include "shell/databaseinuse.h"

#include "platform/system/appdir.h"
#include "shell/dbkey.h"
#include "platform/system/folderlock.h"
#include "platform/widgets/messages.h"

#include <QFileInfo>
#include <cstdio>

namespace {

FolderLock *claimed = nullptr;

} // namespace

const QString kDatabaseInUse = QStringLiteral("数据库正在被另一个程序使用，请先关闭它！");

bool ClaimDatabaseFolder(FolderLock &lock)
{
    // A folder that cannot be locked at all (a file system without locks) is used as before.
    if (lock.acquire(AppDir::Path(), QFileInfo(DatabasePath()).fileName()) != FolderLock::Result::HeldElsewhere) {
        claimed = &lock;
        return true;
    }
    std::fprintf(stderr, "%s\n", kDatabaseInUse.toUtf8().constData());
    std::fflush(stderr);
    ShowMessage(kDatabaseInUse);
    return false;
}

void ReclaimDatabaseFile()
{
    if (claimed && claimed->held())
        claimed->acquire(AppDir::Path(), QFileInfo(DatabasePath()).fileName());
}
