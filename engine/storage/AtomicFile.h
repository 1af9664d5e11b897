#pragma once

#include "engine/core/Result.h"
#include "engine/system/FileReader.h"

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

/// Whole-file reads and crash-safe writes.
class AtomicFile {
public:
    /// Writes `contents` to `path` so that a crash or a power cut at any instant leaves either the
    /// old file or the new one, never a mix: the text goes to a temporary file beside it (created
    /// afresh, never opened through a link or onto a pipe), is flushed to the disk, is renamed over
    /// `path`, and the folder is flushed so the rename lasts too. With `keepPrevious`, the old file
    /// is kept as `BackupPath(path)`. Refused, with the reason, when any of it fails.
    [[nodiscard]] static Check Write(const std::filesystem::path& path, const std::string& contents,
                                     bool keepPrevious);
    /// Passes when `path` holds nothing or a plain file that a write may replace; otherwise says
    /// why not ("is a symbolic link", "is a pipe", ...). For files the player names: a write would
    /// replace a link or a special file with a plain one and report success.
    [[nodiscard]] static Check CheckPlainDestination(const std::filesystem::path& path);
    /// The file's bytes, or nothing when it does not exist, cannot be read or is refused by
    /// `FileReader` (not a regular file, or larger than `maxBytes`).
    [[nodiscard]] static std::optional<std::string> Read(const std::filesystem::path& path,
                                                         std::size_t maxBytes = FileReader::kDefaultMaxBytes);
    /// Where `Write` keeps the previous good copy.
    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    /// Where `Write` puts the text before it becomes `path`.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
};

} // namespace eng
