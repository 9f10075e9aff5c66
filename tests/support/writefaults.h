#pragma once

// The ways a test makes writing fail as on a user's disk, where the system offers them: a file
// size limit that stands for a full disk, and folders without write permission. Where one is
// missing, the test skips with the reason these give.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace writefaults {

// Why a full disk cannot be made here; nullptr where FileSizeLimit makes one.
inline const char* noFullDisk() {
#ifdef Q_OS_UNIX
    return nullptr;
#else
    return "Windows has no limit on the size of a process's files to stand for a full disk";
#endif
}

// Why a folder cannot be made unwritable here; nullptr where permissions do it.
inline const char* noLockedFolder() {
#ifdef Q_OS_UNIX
    if (::geteuid() == 0)
        return "root writes into a folder without write permission";
    return nullptr;
#else
    return "Windows ignores the read-only attribute of a folder: new files go in all the same";
#endif
}

// The current process may write files of at most bytes, as on a disk that fills up there;
// SIGXFSZ is ignored meanwhile, so that a write beyond the limit fails with EFBIG instead of
// ending the process. Both are restored when it goes. Also safe in a child process between fork
// and exec. Never set where noFullDisk() gives a reason.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes, bool restore = true) : m_restore(restore) {
#ifdef Q_OS_UNIX
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limited = m_before;
        limited.rlim_cur = rlim_t(bytes);
        m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
#else
        Q_UNUSED(bytes);
#endif
    }
    ~FileSizeLimit() {
#ifdef Q_OS_UNIX
        if (!m_restore)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
#endif
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool isSet() const {
        return m_set;
    }

private:
#ifdef Q_OS_UNIX
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
#endif
    bool m_restore = true;
    bool m_set = false;
};

} // namespace writefaults
