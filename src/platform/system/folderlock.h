#pragma once

#include <QString>

// An exclusive lock on a folder, for one process at a time. The lock belongs to the operating
// system, not to a marker file: it goes with the process, so after a crash or a kill the next
// start takes it at once. Two locks of one process conflict as well (each holds its own
// descriptor).
class FolderLock {
public:
    enum class Result { Locked, HeldElsewhere, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    Result acquire(const QString &folder);
    void release();
    bool held() const { return m_fd >= 0; }

    // True while another process (or another FolderLock) holds the folder.
    static bool HeldElsewhere(const QString &folder);

private:
    int m_fd = -1;
};
