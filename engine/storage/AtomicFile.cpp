/*
 * Replaces whole files by writing a temporary neighbour and renaming it into place, and reads them
 * back through FileReader. Failures come back as text or an empty optional, with the filesystem
 * calls reporting through error codes.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/system/FileReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string WriteAndSync(const std::filesystem::path& path, const std::string& contents) {
#if defined(_WIN32)
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.flush();
    return out ? std::string{} : "cannot write " + path.string();
#else
    // Non-blocking: a pipe left where the temporary file goes must fail the write, not hang it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        return ErrnoText("cannot create " + path.string());
    }
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        // A signal arrived before anything was written, so the same write is simply repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // The reason is built before the close, which may overwrite errno.
            const std::string reason = ErrnoText("cannot write " + path.string());
            ::close(fd);
            return reason;
        }
        // A write may take only part: if 4096 of 10000 bytes go out, the next round starts at
        // offset 4096 with 5904 left.
        written += static_cast<std::size_t>(n);
    }
    // The data must be on the disk before the rename makes it the current file.
    if (::fsync(fd) != 0) {
        const std::string reason = ErrnoText("cannot flush " + path.string());
        ::close(fd);
        return reason;
    }
    return ::close(fd) == 0 ? std::string{} : ErrnoText("cannot close " + path.string());
#endif
}

} // namespace

// Appends to the full name, so "save.json" becomes "save.json.bak" and keeps its own extension.
std::filesystem::path AtomicFile::BackupPath(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    backup += ".bak";
    return backup;
}

std::string AtomicFile::Write(const std::filesystem::path& path, const std::string& contents,
                              bool keepPrevious) {
    std::error_code error;
    if (path.has_parent_path()) {
        // The error is not checked here: if the folder is missing, creating the temporary file
        // fails and gives the reason.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    // It sits in the same folder because a rename replaces a file in one step only within one
    // filesystem.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (std::string reason = WriteAndSync(temporary, contents); !reason.empty()) {
        // Until this point `path` is untouched, so a failed write costs only the temporary file.
        std::filesystem::remove(temporary, error);
        return reason;
    }
    if (keepPrevious && std::filesystem::exists(path, error)) {
        // Between these two renames only the backup exists; readers fall back to it.
        std::filesystem::rename(path, BackupPath(path), error);
        if (error) {
            return "cannot keep the previous copy of " + path.string() + ": " + error.message();
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        return "cannot replace " + path.string() + ": " + error.message();
    }
    return {};
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    FileReader::Result file = FileReader::Read(path, maxBytes);
    if (!file.Ok()) {
        return std::nullopt;
    }
    // A member is not moved implicitly on return, so std::move avoids copying the whole file.
    return std::move(file.text);
}

} // namespace eng
