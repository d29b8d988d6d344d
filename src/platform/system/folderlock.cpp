#include "platform/system/folderlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderLock::~FolderLock()
{
    release();
}

// The folder itself is locked, not a file in it: nothing is created, so a folder that cannot
// be written is locked as well, and nothing is ever left behind.
//
// The file is locked on its own descriptor: open() follows a symbolic link to the file it names,
// and a hard link is the same file, so the lock is on what every link reaches. flock() locks
// stand apart from the fcntl() locks SQLite takes on the same file.
FolderLock::Result FolderLock::acquire(const QString &folder, const QString &file)
{
    release();
    const Result result = lockPath(folder, O_DIRECTORY, m_fd);
    if (result != Result::Locked || file.isEmpty())
        return result;
    const QString filePath = QDir(folder).filePath(file);
    if (!QFileInfo::exists(filePath))
        return result;
    // A file that cannot be opened (no right to read it) leaves the folder's lock alone, as a
    // folder that cannot be locked leaves the program as it was.
    if (lockPath(filePath, 0, m_fileFd) == Result::HeldElsewhere) {
        release();
        return Result::HeldElsewhere;
    }
    return result;
}

FolderLock::Result FolderLock::lockPath(const QString &path, int flags, int &fdOut)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | flags);
    if (fd < 0)
        return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    fdOut = fd;
    return Result::Locked;
}

void FolderLock::release()
{
    for (int *fd : {&m_fileFd, &m_fd}) {
        if (*fd >= 0) {
            ::flock(*fd, LOCK_UN);
            ::close(*fd);
            *fd = -1;
        }
    }
}

bool FolderLock::HeldElsewhere(const QString &folder, const QString &file)
{
    FolderLock probe;
    return probe.acquire(folder, file) == Result::HeldElsewhere;
}
