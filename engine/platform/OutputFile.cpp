#include "engine/platform/OutputFile.h"

#include "engine/platform/QuitSignals.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

using SteadyClock = std::chrono::steady_clock;

/// A write this size or smaller goes into a pipe whole once the pipe reports room for it.
#if defined(PIPE_BUF)
constexpr std::size_t kPipeChunk = PIPE_BUF;
#else
constexpr std::size_t kPipeChunk = 512; // the least that POSIX allows
#endif

std::string SystemReason(int error) {
    if (error == EPIPE) {
        return "nobody reads it any more";
    }
    if (error == ENXIO) {
        return "it is a pipe that nobody reads (start the reader first)";
    }
    return std::strerror(error);
}

int MillisecondsSince(SteadyClock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count());
}

} // namespace

OutputFile::~OutputFile() {
    Close();
}

Check OutputFile::Open(const std::string& path) {
    Close();
    m_error.clear();
    m_path = path == kStandardOutput ? "the standard output" : path;
    if (path == kStandardOutput) {
        // Whatever stdio still holds goes first, so that the output keeps its order.
        std::fflush(stdout);
        m_fd = STDOUT_FILENO;
        m_ownsFd = false;
    } else {
        // Without O_NONBLOCK, opening a pipe waits for a reader that may never come.
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            // `Error` alone names this class's own reason.
            return eng::Error(path, SystemReason(errno));
        }
        m_ownsFd = true;
    }
    struct stat info {};
    m_mayWait = ::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode);
#if defined(__EMSCRIPTEN__)
    // The browser's files live in memory and its standard output is the console: nothing waits.
    m_mayWait = false;
#endif
    return {};
}

bool OutputFile::Write(std::string_view bytes) {
    if (m_fd < 0 || Failed()) {
        return false;
    }
    SteadyClock::time_point lastProgress = SteadyClock::now();
    while (!bytes.empty()) {
        const int stallLimit = QuitSignals::Received() != 0 ? kStallAfterQuitMs : kStallMs;
        if (MillisecondsSince(lastProgress) >= stallLimit) {
            Fail("its reader took nothing for " + std::to_string(stallLimit) + " ms");
            return false;
        }
        if (m_mayWait && !WaitUntilWritable()) {
            return false;
        }
        // The standard output may be a blocking pipe: no more than the room the pipe reported.
        const std::size_t chunk = m_mayWait ? std::min(bytes.size(), kPipeChunk) : bytes.size();
        const ssize_t written = ::write(m_fd, bytes.data(), chunk);
        if (written < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // Whatever the file is, it can be full: from now on it is waited for.
                m_mayWait = true;
                continue;
            }
            if (errno == EINTR) {
                continue;
            }
            Fail(SystemReason(errno));
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        lastProgress = SteadyClock::now();
    }
    return true;
}

bool OutputFile::WaitUntilWritable() {
    const SteadyClock::time_point start = SteadyClock::now();
    while (true) {
        const int stallLimit = QuitSignals::Received() != 0 ? kStallAfterQuitMs : kStallMs;
        const int left = stallLimit - MillisecondsSince(start);
        if (left <= 0) {
            Fail("its reader took nothing for " + std::to_string(stallLimit) + " ms");
            return false;
        }
        pollfd watched{m_fd, POLLOUT, 0};
        const int ready = ::poll(&watched, 1, left);
        if (ready > 0) {
            // Room, or an error (a reader gone) that the write itself reports.
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            Fail(SystemReason(errno));
            return false;
        }
        // Interrupted (by a quit signal, most likely) or timed out: the limit is checked again.
    }
}

bool OutputFile::Close() {
    if (m_fd < 0) {
        return !Failed();
    }
    const int fd = m_fd;
    m_fd = -1;
    // A file on a network disk may report a failed write only when it is closed.
    if (m_ownsFd && ::close(fd) != 0 && errno != EINTR && !Failed()) {
        Fail(SystemReason(errno));
    }
    return !Failed();
}

Check OutputFile::WriteWhole(const std::string& path, std::string_view bytes) {
    OutputFile file;
    if (Check opened = file.Open(path); !opened) {
        return opened;
    }
    file.Write(bytes);
    if (!file.Close()) {
        return eng::Error(file.Error());
    }
    return {};
}

void OutputFile::Fail(const std::string& reason) {
    m_error = m_path + ": " + reason;
}

} // namespace eng
