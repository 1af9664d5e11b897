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

Check WriteAndSync(const fs::path& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.flush();
    if (!out) {
        std::error_code error;
        fs::remove(path, error);
        return Error("cannot write " + path.string());
    }
    return {};
}

Check SyncFolder(const fs::path&) {
    return {};
}

#else

/// Removes what an interrupted write left at `temporary`: a plain file of this user, or a link
/// (unlinking a link removes the link, never what it points at). Anything else is not ours to
/// remove: refused, saying what is in the way.
Check RemoveStaleTemporary(const fs::path& temporary) {
    struct stat info {};
    if (::lstat(temporary.c_str(), &info) != 0) {
        // Gone meanwhile: the next attempt creates it.
        if (errno == ENOENT) {
            return {};
        }
        return Error(ErrnoText("cannot look at the stale " + temporary.string()));
    }
    const bool link = S_ISLNK(info.st_mode);
    const bool ownFile = S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
    if (!link && !ownFile) {
        std::error_code error;
        const std::string kind = SpecialKind(fs::symlink_status(temporary, error).type());
        return Error("cannot create " + temporary.string() + ": it already exists and " +
                     (kind.empty() ? std::string("belongs to another user") : kind));
    }
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        return Error(ErrnoText("cannot remove the stale " + temporary.string()));
    }
    return {};
}

/// A new, empty temporary file, opened for writing, or why none can be made.
Result<int> CreateTemporary(const fs::path& temporary) {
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
        if (Check removed = RemoveStaleTemporary(temporary); !removed) {
            return removed.TakeError();
        }
    }
    return Error(ErrnoText("cannot create " + temporary.string()));
}

Check WriteAndSync(const fs::path& path, const std::string& contents) {
    const Result<int> created = CreateTemporary(path);
    if (!created) {
        return created.TakeError();
    }
    const int fd = *created;
    std::string reason;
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
        return Error(reason);
    }
    return {};
}

/// Flushes the folder's entries, so that a rename done in it survives a power cut.
Check SyncFolder(const fs::path& file) {
#if defined(__EMSCRIPTEN__)
    // The page's files live in memory; the browser layer copies them to its lasting store.
    (void)file;
    return {};
#else
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Error(ErrnoText("cannot open the folder " + folder.string() + " to flush it"));
    }
    // A file system that cannot flush a folder (EINVAL) keeps its renames without being asked.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const Check flushed = synced ? Check() : Error(ErrnoText("cannot flush the folder " + folder.string()));
    ::close(fd);
    return flushed;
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

Check AtomicFile::CheckPlainDestination(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error && status.type() != fs::file_type::not_found) {
        return Error("cannot look at " + path.string(), error.message());
    }
    if (const std::string kind = SpecialKind(status.type()); !kind.empty()) {
        return Error(path.string() + " " + kind);
    }
    return {};
}

Check AtomicFile::Write(const fs::path& path, const std::string& contents, bool keepPrevious) {
    std::error_code error;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
    }
    const fs::path temporary = TemporaryPath(path);
    if (Check written = WriteAndSync(temporary, contents); !written) {
        return written;
    }
    if (keepPrevious && fs::exists(path, error)) {
        // Between these two renames only the backup exists; readers fall back to it.
        fs::rename(path, BackupPath(path), error);
        if (error) {
            const Error reason("cannot keep the previous copy of " + path.string(), error.message());
            fs::remove(temporary, error);
            return reason;
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        const Error reason("cannot replace " + path.string(), error.message());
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
