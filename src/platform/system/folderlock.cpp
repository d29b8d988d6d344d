#include "platform/system/folderlock.h"

#include <QFile>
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
FolderLock::Result FolderLock::acquire(const QString &folder)
{
    release();
    const QByteArray path = QFile::encodeName(folder);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    m_fd = fd;
    return Result::Locked;
}

void FolderLock::release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

bool FolderLock::HeldElsewhere(const QString &folder)
{
    FolderLock probe;
    return probe.acquire(folder) == Result::HeldElsewhere;
}
