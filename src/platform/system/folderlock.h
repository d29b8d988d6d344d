#pragma once

#include <QString>

// An exclusive lock on a folder, for one process at a time. The lock belongs to the operating
// system, not to a marker file: it goes with the process, so after a crash or a kill the next
// start takes it at once. Two locks of one process conflict as well (each holds its own
// descriptor).
//
// A file in the folder can be locked with it: another folder may reach the same file through a
// symbolic or a hard link, and the lock on the file itself holds against both.
class FolderLock {
public:
    enum class Result { Locked, HeldElsewhere, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // file: a name in folder locked as well when it exists (empty: the folder alone).
    Result acquire(const QString &folder, const QString &file = QString());
    void release();
    bool held() const { return m_fd >= 0; }

    // True while another process (or another FolderLock) holds the folder.
    static bool HeldElsewhere(const QString &folder, const QString &file = QString());

private:
    static Result lockPath(const QString &path, int flags, int &fdOut);

    int m_fd = -1;
    int m_fileFd = -1;
};
