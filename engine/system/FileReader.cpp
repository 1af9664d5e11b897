/*
 * Reads a whole file into memory under a byte limit and reports why when it does not. `Read` turns
 * away bad paths first, then checks kind and size before taking any bytes; outside Windows it
 * opens the path first and does the rest on the descriptor through `ReadDescriptor`. Failures
 * become values with a status, a bare reason and a message. `ReadText` builds on `Read`: it adds
 * the text check and folds missing and refused into one error, so a caller that must tell them
 * apart needs `Read`. No state is kept between calls.
 */
#include "engine/system/FileReader.h"

#include "engine/core/TextCheck.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#if defined(_WIN32)
#include <fstream>
#include <sstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

using FileRead = FileReader::Result;
using Status = FileReader::Status;

// `reason` is also stored without the path, because `ReadText` puts the caller's own name for the
// file in front of it.
FileRead Fail(const std::filesystem::path& path, Status status, const std::string& reason) {
    return {status, {}, reason, path.string() + ": " + reason};
}

FileRead TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    return Fail(path, Status::Refused,
                "the file is larger than the limit of " + std::to_string(maxBytes) + " bytes");
}

#if !defined(_WIN32)
// Regular files are ruled out by the caller, so the last return covers only kinds that none of the
// tests name.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a special file";
}

// Leaves `fd` open on every return; closing it is the caller's part.
FileRead ReadDescriptor(const std::filesystem::path& path, int fd, std::size_t maxBytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Fail(path, Status::Refused, std::string("cannot be examined: ") + std::strerror(errno));
    }
    // The opened descriptor is what counts: the path may have been swapped since it was named.
    if (!S_ISREG(info.st_mode)) {
        return Fail(path, Status::Refused, "is " + KindOf(info.st_mode) + ", not a file");
    }
    // The limit is inclusive: with a limit of 1000, a file of 1000 bytes passes and one of 1001 is
    // refused before any memory is reserved.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return TooLarge(path, maxBytes);
    }
    FileRead result{Status::Read, {}, {}, {}};
    result.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16 * 1024];
    // The loop ends at end of file, not at the size seen earlier, so a file that shrinks or grows
    // meanwhile is read as it is then. With full reads, 40000 bytes arrive as 16384, 16384 and
    // 7232, then a read of 0 ends it.
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        // A signal interrupted the call before any data came; that is no fault of the file, so the
        // read is repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return Fail(path, Status::Refused, std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) {
            return result;
        }
        // The limit holds for a file that grows while it is read, too.
        if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            return TooLarge(path, maxBytes);
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
}
#endif

} // namespace

FileReader::Result FileReader::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    // Comes before anything that touches the disk. The message shows just the first 64 characters,
    // so a huge path cannot flood the log.
    if (path.native().size() > kMaxPathLength) {
        const std::string reason =
            "the path is longer than " + std::to_string(kMaxPathLength) + " characters";
        return {Status::Refused, {}, reason, path.string().substr(0, 64) + "...: " + reason};
    }
    if (path.empty()) {
        return {Status::Missing, {}, "no file was named", "no file was named"};
    }
#if defined(_WIN32)
    // The `error_code` overloads report failure through `error` instead of throwing.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return Fail(path, Status::Missing, "the file is missing");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return Fail(path, Status::Refused, "is not a regular file");
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > maxBytes) {
        return error ? Fail(path, Status::Refused, "cannot be read") : TooLarge(path, maxBytes);
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        return Fail(path, Status::Refused, "cannot be read");
    }
    return {Status::Read, text.str(), {}, {}};
#else
    // Non-blocking, so that opening a pipe with no writer returns at once instead of waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so nothing can exist there
        // either. Other failures, such as denied permission, are refusals, so a caller does not
        // mistake an existing file for an absent one.
        if (errno == ENOENT || errno == ENOTDIR) {
            return Fail(path, Status::Missing, "the file is missing");
        }
        return Fail(path, Status::Refused, std::string("cannot be opened: ") + std::strerror(errno));
    }
    // The single close below serves every way out of `ReadDescriptor`, whose error text is already
    // built by then.
    FileRead result = ReadDescriptor(path, fd, maxBytes);
    ::close(fd);
    return result;
#endif
}

eng::Result<std::string> FileReader::ReadText(const std::filesystem::path& path, std::size_t maxBytes) {
    return ReadText(path, path.string(), maxBytes);
}

eng::Result<std::string> FileReader::ReadText(const std::filesystem::path& path, const std::string& shownName,
                                              std::size_t maxBytes) {
    FileRead result = Read(path, maxBytes);
    if (!result.Ok()) {
        return Error(shownName, result.reason);
    }
    if (const std::string fault = TextCheck::Fault(result.text); !fault.empty()) {
        return Error(shownName, "is not a text file: it holds " + fault);
    }
    // `result.text` is a member, which a plain return would copy; the move hands over the buffer.
    return std::move(result.text);
}

} // namespace eng
