#include "engine/storage/AtomicFile.h"

#include "engine/system/FileReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

/// What is at `path` in words, when it is not something a write may replace; empty otherwise.
std::string SpecialKind(fs::file_type type) {
    switch (type) {
    case fs::file_type::none:
    case fs::file_type::not_found:
    case fs::file_type::regular:
        return {};
    case fs::file_type::symlink:
        return "is a symbolic link";
    case fs::file_type::fifo:
        return "is a pipe";
    case fs::file_type::block:
    case fs::file_type::character:
        return "is a device";
    case fs::file_type::directory:
        return "is a folder";
    case fs::file_type::socket:
        return "is a socket";
    default:
        return "is not a plain file";
    }
}

#if defined(_WIN32)

std::string WriteAndSync(const fs::path& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.flush();
    if (!out) {
        std::error_code error;
        fs::remove(path, error);
        return "cannot write " + path.string();
    }
    return {};
}

std::string SyncFolder(const fs::path&) {
    return {};
}

#else

/// Removes what an interrupted write left at `temporary`: a plain file of this user, or a link
/// (unlinking a link removes the link, never what it points at). Anything else is not ours to
/// remove; `reason` then says what is in the way.
bool RemoveStaleTemporary(const fs::path& temporary, std::string& reason) {
    struct stat info {};
    if (::lstat(temporary.c_str(), &info) != 0) {
        // Gone meanwhile: the next attempt creates it.
        return errno == ENOENT;
    }
    const bool link = S_ISLNK(info.st_mode);
    const bool ownFile = S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
    if (!link && !ownFile) {
        std::error_code error;
        const std::string kind = SpecialKind(fs::symlink_status(temporary, error).type());
        reason = "cannot create " + temporary.string() + ": it already exists and " +
                 (kind.empty() ? std::string("belongs to another user") : kind);
        return false;
    }
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        reason = ErrnoText("cannot remove the stale " + temporary.string());
        return false;
    }
    return true;
}

/// A new, empty temporary file, opened for writing; -1 with `reason` set when none can be made.
int CreateTemporary(const fs::path& temporary, std::string& reason) {
    // Exclusive and without following a link: whatever sits at the name (a link planted there, a
    // pipe) is never written through.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(temporary.c_str(), kFlags, 0644);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            break;
        }
        if (!RemoveStaleTemporary(temporary, reason)) {
            return -1;
        }
    }
    reason = ErrnoText("cannot create " + temporary.string());
    return -1;
}

std::string WriteAndSync(const fs::path& path, const std::string& contents) {
    std::string reason;
    const int fd = CreateTemporary(path, reason);
    if (fd < 0) {
        return reason;
    }
    std::size_t written = 0;
    while (written < contents.size() && reason.empty()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            reason = ErrnoText("cannot write " + path.string());
        } else {
            written += static_cast<std::size_t>(n);
        }
    }
    // The data must be on the disk before the rename makes it the current file.
    if (reason.empty() && ::fsync(fd) != 0) {
        reason = ErrnoText("cannot flush " + path.string());
    }
    if (::close(fd) != 0 && reason.empty()) {
        reason = ErrnoText("cannot close " + path.string());
    }
    if (!reason.empty()) {
        // The file was created here just now, so it is ours to remove.
        ::unlink(path.c_str());
    }
    return reason;
}

/// Flushes the folder's entries, so that a rename done in it survives a power cut.
std::string SyncFolder(const fs::path& file) {
#if defined(__EMSCRIPTEN__)
    // The page's files live in memory; the browser layer copies them to its lasting store.
    (void)file;
    return {};
#else
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return ErrnoText("cannot open the folder " + folder.string() + " to flush it");
    }
    // A file system that cannot flush a folder (EINVAL) keeps its renames without being asked.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    std::string reason = synced ? std::string{} : ErrnoText("cannot flush the folder " + folder.string());
    ::close(fd);
    return reason;
#endif
}

#endif

} // namespace

fs::path AtomicFile::BackupPath(const fs::path& path) {
    fs::path backup = path;
    backup += ".bak";
    return backup;
}

fs::path AtomicFile::TemporaryPath(const fs::path& path) {
    fs::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

std::string AtomicFile::CheckPlainDestination(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error && status.type() != fs::file_type::not_found) {
        return "cannot look at " + path.string() + ": " + error.message();
    }
    const std::string kind = SpecialKind(status.type());
    return kind.empty() ? std::string{} : path.string() + " " + kind;
}

std::string AtomicFile::Write(const fs::path& path, const std::string& contents, bool keepPrevious) {
    std::error_code error;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
    }
    const fs::path temporary = TemporaryPath(path);
    if (std::string reason = WriteAndSync(temporary, contents); !reason.empty()) {
        return reason;
    }
    if (keepPrevious && fs::exists(path, error)) {
        // Between these two renames only the backup exists; readers fall back to it.
        fs::rename(path, BackupPath(path), error);
        if (error) {
            const std::string reason =
                "cannot keep the previous copy of " + path.string() + ": " + error.message();
            fs::remove(temporary, error);
            return reason;
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        const std::string reason = "cannot replace " + path.string() + ": " + error.message();
        fs::remove(temporary, error);
        return reason;
    }
    return SyncFolder(path);
}

std::optional<std::string> AtomicFile::Read(const fs::path& path, std::size_t maxBytes) {
    FileReader::Result file = FileReader::Read(path, maxBytes);
    if (!file.Ok()) {
        return std::nullopt;
    }
    return std::move(file.text);
}

} // namespace eng
