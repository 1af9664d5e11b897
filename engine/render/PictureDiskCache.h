#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace eng {

/// Rasterised pictures kept on disk between starts, so that a warm start reads its art instead of
/// rasterising every SVG again. An entry is keyed by a hash of the picture file's bytes and the
/// size it was rasterised at, so any change to a file misses; an entry that is damaged (cut short,
/// other bytes than were written) is ignored with a warning, removed and rasterised again. The
/// entries together stay within a byte bound: the ones written longest ago go first.
class PictureDiskCache {
public:
    /// Enough for every picture of the game at 1080 × 1920, twice over.
    static constexpr std::uintmax_t kDefaultMaxBytes = 128u << 20;

    /// Entries live in `folder` (made when the first is stored).
    explicit PictureDiskCache(std::filesystem::path folder, std::uintmax_t maxBytes = kDefaultMaxBytes);

    /// The picture rasterised from `content` for `width` × `height` px, as a new surface the
    /// caller frees; null when there is no sound entry for it.
    SDL_Surface* Load(std::string_view content, int width, int height) const;
    /// Keeps `surface`, rasterised from `content` for `width` × `height` px, then trims the cache
    /// to its bound. A failure to write costs only the next start's time, so it is only logged.
    void Store(std::string_view content, int width, int height, const SDL_Surface& surface) const;

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path EntryPath(std::uint64_t contentHash, int width, int height) const;
    void Trim() const;
    /// The surface the entry open in `file` holds, or null when its bytes are not what was written.
    static SDL_Surface* ReadEntry(std::ifstream& file, std::uint64_t contentHash);

    std::filesystem::path m_folder;
    std::uintmax_t m_maxBytes;
    /// What the entries held at the last walk of the folder, plus what was stored since; unknown
    /// before the first walk. Another game writing to the same folder is caught at the next walk.
    mutable std::optional<std::uintmax_t> m_knownBytes;
};

} // namespace eng
