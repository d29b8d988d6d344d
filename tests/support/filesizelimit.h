#pragma once

#include <sys/resource.h>

// Files larger than `bytes` cannot be written while this lives (the write fails, the signal the
// system would send is ignored): a full disk for one test, even for a user whom permissions do
// not stop.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old;
    void (*m_oldHandler)(int);
};
