#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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
/// entries together stay within a byte bound: the ones written longest ago go first. Pixels are
/// kept as ARGB8888, the format a drawing in memory reads, beside the format the picture was
/// rasterised in, so that a start reads them straight into its textures.
class PictureDiskCache {
public:
    /// Where an entry's pixels go, asked once its size is known: rows of ARGB8888 without padding
    /// (`pitch` is set to their bytes), or null to give the entry up.
    using PixelTarget = std::function<void*(int width, int height, int& pitch)>;
    /// A picture's pixels in ARGB8888, in rows of `pitch` bytes.
    struct ArgbPixels {
        const void* pixels;
        int width;
        int height;
        int pitch;
    };

    /// Enough for every picture of the game at 1080 × 1920, twice over.
    static constexpr std::uintmax_t kDefaultMaxBytes = 128u << 20;

    /// Entries live in `folder` (made when the first is stored).
    explicit PictureDiskCache(std::filesystem::path folder, std::uintmax_t maxBytes = kDefaultMaxBytes);

    /// The picture rasterised from `content` for `width` × `height` px, as a new surface the
    /// caller frees; null when there is no sound entry for it.
    SDL_Surface* Load(std::string_view content, int width, int height) const;
    /// Reads the same entry's ARGB8888 pixels straight into those `target` hands out; the format
    /// it was rasterised in, or nothing when there is no sound entry (then what was read there
    /// means nothing) or `target` gave it up.
    std::optional<std::uint32_t> LoadInto(std::string_view content, int width, int height,
                                          const PixelTarget& target) const;
    /// Keeps `surface`, rasterised from `content` for `width` × `height` px, then trims the cache
    /// to its bound. A failure to write costs only the next start's time, so it is only logged.
    void Store(std::string_view content, int width, int height, const SDL_Surface& surface) const;
    /// The same for a picture rasterised in `rasterFormat`, given as ARGB8888 rows without padding.
    void Store(std::string_view content, int width, int height, std::uint32_t rasterFormat,
               const ArgbPixels& argb) const;

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path EntryPath(std::uint64_t contentHash, int width, int height) const;
    void Trim() const;
    /// Reads the entry open in `file` into `target`'s pixels: its raster format, or nothing when
    /// its bytes are not what was written (`gaveUp` when `target` would not take it).
    static std::optional<std::uint32_t> ReadEntry(std::ifstream& file, std::uint64_t contentHash,
                                                  const PixelTarget& target, bool& gaveUp);

    std::filesystem::path m_folder;
    std::uintmax_t m_maxBytes;
    /// What the entries held at the last walk of the folder, plus what was stored since; unknown
    /// before the first walk. Another game writing to the same folder is caught at the next walk.
    mutable std::optional<std::uintmax_t> m_knownBytes;
};

} // namespace eng
