#pragma once

#include "engine/system/FileReader.h"

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

/// Whole-file reads and crash-safe writes.
class AtomicFile {
public:
    /// Writes `contents` to `path` so that a crash at any instant leaves either the old file or the
    /// new one, never a mix: the text goes to a temporary file beside it, is flushed to the disk,
    /// and is renamed over `path`. With `keepPrevious`, the old file is kept as `BackupPath(path)`.
    /// Returns an empty string on success, else the reason.
    static std::string Write(const std::filesystem::path& path, const std::string& contents,
                             bool keepPrevious);
    /// The file's bytes, or nothing when it does not exist, cannot be read or is refused by
    /// `FileReader` (not a regular file, or larger than `maxBytes`).
    static std::optional<std::string> Read(const std::filesystem::path& path,
                                           std::size_t maxBytes = FileReader::kDefaultMaxBytes);
    /// Where `Write` keeps the previous good copy.
    static std::filesystem::path BackupPath(const std::filesystem::path& path);
};

} // namespace eng
