#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

/// The one way the game reads a whole file: content, scripts, the preference store, replays.
///
/// Only regular files are read. A FIFO, a device or a directory is refused without ever waiting
/// on it, and so are over-long paths and files larger than the caller's limit, each with one line
/// that names the file and the reason. Text files are read with `ReadText`, which refuses a NUL
/// byte and bytes that are not UTF-8 as well, and a missing file like any other fault. Never throws.
class FileReader {
public:
    /// The limit for content and scripts: far above any file the game ships.
    static constexpr std::size_t kDefaultMaxBytes = 16u << 20;
    /// Paths longer than this are refused before the file system sees them.
    static constexpr std::size_t kMaxPathLength = 4096;

    enum class Status {
        Read,    ///< `text` holds the whole file
        Missing, ///< nothing is at the path (or a folder on it is missing)
        Refused, ///< something is there but is not read; `error` says why
    };
    struct Result {
        Status status = Status::Missing;
        std::string text;   ///< the file's bytes when read
        std::string reason; ///< why it was not read, unless read
        std::string error;  ///< "<path>: <reason>" unless read
        bool Ok() const { return status == Status::Read; }
    };

    /// Reads the whole of `path` when it is a regular file of at most `maxBytes` bytes. A missing
    /// file is told apart, for the readers to which it means "nothing kept yet".
    [[nodiscard]] static Result Read(const std::filesystem::path& path,
                                     std::size_t maxBytes = kDefaultMaxBytes);
    /// The text of `path`, read as `Read` does, or refused with "<path>: <reason>": missing, not
    /// read, or not text (a NUL byte, or bytes that are not UTF-8; the reason gives the byte
    /// offset). For scripts and documents, whose readers would otherwise stop at the NUL and ignore
    /// the rest of the file.
    [[nodiscard]] static eng::Result<std::string> ReadText(const std::filesystem::path& path,
                                                           std::size_t maxBytes = kDefaultMaxBytes);
    /// The same, with the file called `shownName` in the message (its path inside the content
    /// folder, say).
    [[nodiscard]] static eng::Result<std::string> ReadText(const std::filesystem::path& path,
                                                           const std::string& shownName,
                                                           std::size_t maxBytes = kDefaultMaxBytes);
};

} // namespace eng
