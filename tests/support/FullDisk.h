#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, every write of this process past `bytes` into a file fails ("file too large"), as on a
// full disk; reading goes on. Tests run as root, where permissions stop nothing, so this is how they make
// a save fail on a file that is there and readable.
class FullDisk
{
public:
    explicit FullDisk(rlim_t bytes = 0)
    {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_previous); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit m_previous{};
};
