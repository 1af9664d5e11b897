#include "engine/render/PictureDiskCache.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace eng {
namespace {

constexpr char kMagic[4] = {'A', 'P', 'X', '2'};
/// Magic, width, height, the format it was rasterised in, content hash, hash of its ARGB8888 pixels.
constexpr std::size_t kHeaderBytes = 4 + 4 + 4 + 4 + 8 + 8;
constexpr int kBytesPerPixel = 4;

/// FNV-1a over 8-byte words (then the tail bytes): a backdrop's 8 MB hash in about a millisecond.
std::uint64_t HashOf(std::string_view bytes) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    // The length is mixed in because the single byte 05 and the eight bytes 05 00 00 00 00 00 00
    // 00 would otherwise hash alike on a little-endian machine.
    std::uint64_t hash = 14695981039346656037ull ^ bytes.size();
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        // Copying reads a word at any alignment, which a pointer cast would not allow.
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * kPrime;
    }
    for (; at < bytes.size(); ++at) {
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
    }
    return hash;
}

// Appends the low `bytes` bytes of `value`, least significant first on any machine: 1080 in four
// bytes becomes 38 04 00 00.
void PutNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

std::uint64_t GetNumber(const std::string& in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Without the step through `unsigned char`, a negative `char` would be sign-extended and
        // set the higher bits too.
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    }
    return value;
}

std::string HexOf(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(16, '0');
    // Fills from the last digit back, so small values keep their leading zeros: 255 gives fourteen
    // zeros and "ff".
    for (int i = 15; i >= 0; --i, value >>= 4) {
        hex[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    }
    return hex;
}

/// Whether the entry open in `file` was written by another version of the cache.
bool IsOtherVersion(std::ifstream& file) {
    char magic[4] = {};
    file.clear();
    file.seekg(0);
    file.read(magic, 4);
    return file && std::memcmp(magic, kMagic, 3) == 0 && magic[3] != kMagic[3];
}

} // namespace

PictureDiskCache::PictureDiskCache(std::filesystem::path folder, std::uintmax_t maxBytes)
    : m_folder(std::move(folder)), m_maxBytes(maxBytes) {}

std::filesystem::path PictureDiskCache::EntryPath(std::uint64_t contentHash, int width, int height) const {
    return m_folder /
           (HexOf(contentHash) + '-' + std::to_string(width) + 'x' + std::to_string(height) + ".px");
}

SDL_Surface* PictureDiskCache::Load(std::string_view content, int width, int height) const {
    SDL_Surface* surface = nullptr;
    const std::optional<std::uint32_t> raster =
        LoadInto(content, width, height, [&](int entryWidth, int entryHeight, int& pitch) -> void* {
            surface =
                SDL_CreateRGBSurfaceWithFormat(0, entryWidth, entryHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            pitch = surface ? surface->pitch : 0;
            return surface ? surface->pixels : nullptr;
        });
    if (!raster) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    if (*raster == SDL_PIXELFORMAT_ARGB8888) {
        return surface;
    }
    // Back to the format it was rasterised in, which decides how SDL blends it.
    SDL_Surface* rasterised = SDL_ConvertSurfaceFormat(surface, *raster, 0);
    SDL_FreeSurface(surface);
    return rasterised;
}

std::optional<std::uint32_t> PictureDiskCache::LoadInto(std::string_view content, int width, int height,
                                                        const PixelTarget& target) const {
    const std::uint64_t contentHash = HashOf(content);
    const std::filesystem::path path = EntryPath(contentHash, width, height);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    bool gaveUp = false;
    const std::optional<std::uint32_t> raster =
        file ? ReadEntry(file, contentHash, target, gaveUp) : std::nullopt;
    if (!raster && !gaveUp) {
        // An entry another version of the game wrote is not damage: it is rasterised again, quietly.
        if (!IsOtherVersion(file)) {
            Log::Warning("Picture cache: " + path.string() + " is damaged; the picture is rasterised again");
        }
        file.close();
        std::filesystem::remove(path, error);
    }
    return raster;
}

std::optional<std::uint32_t> PictureDiskCache::ReadEntry(std::ifstream& file, std::uint64_t contentHash,
                                                         const PixelTarget& target, bool& gaveUp) {
    std::string header(kHeaderBytes, '\0');
    file.read(header.data(), static_cast<std::streamsize>(kHeaderBytes));
    const auto width = static_cast<int>(GetNumber(header, 4, 4));
    const auto height = static_cast<int>(GetNumber(header, 8, 4));
    const std::size_t pixelBytes = static_cast<std::size_t>(std::max(width, 0)) * kBytesPerPixel *
                                   static_cast<std::size_t>(std::max(height, 0));
    file.seekg(0, std::ios::end);
    const bool sound = file && std::memcmp(header.data(), kMagic, 4) == 0 && width > 0 && height > 0 &&
                       static_cast<std::size_t>(file.tellg()) == kHeaderBytes + pixelBytes &&
                       GetNumber(header, 16, 8) == contentHash;
    if (!sound) {
        return std::nullopt;
    }
    // Read straight into the picture: a backdrop is 8 MB, and a second copy of it would be read,
    // copied and freed for nothing.
    int pitch = 0;
    void* pixels = target(width, height, pitch);
    if (!pixels || static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height) != pixelBytes) {
        gaveUp = true;
        return std::nullopt;
    }
    file.seekg(static_cast<std::streamoff>(kHeaderBytes));
    file.read(static_cast<char*>(pixels), static_cast<std::streamsize>(pixelBytes));
    if (!file ||
        GetNumber(header, 24, 8) != HashOf(std::string_view(static_cast<const char*>(pixels), pixelBytes))) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(GetNumber(header, 12, 4));
}

void PictureDiskCache::Store(std::string_view content, int width, int height,
                             const SDL_Surface& surface) const {
    if (surface.format->BytesPerPixel != kBytesPerPixel || surface.w <= 0 || surface.h <= 0) {
        return; // the pictures rasterised from SVG are all 32-bit; anything else is not kept
    }
    if (surface.format->format == SDL_PIXELFORMAT_ARGB8888) {
        Store(content, width, height, surface.format->format,
              {surface.pixels, surface.w, surface.h, surface.pitch});
        return;
    }
    SDL_Surface* argb =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        Store(content, width, height, surface.format->format, {argb->pixels, argb->w, argb->h, argb->pitch});
        SDL_FreeSurface(argb);
    }
}

void PictureDiskCache::Store(std::string_view content, int width, int height, std::uint32_t rasterFormat,
                             const ArgbPixels& argb) const {
    if (argb.width <= 0 || argb.height <= 0) {
        return;
    }
    const std::size_t pixelBytes =
        static_cast<std::size_t>(argb.width) * kBytesPerPixel * static_cast<std::size_t>(argb.height);
    if (static_cast<std::size_t>(argb.pitch) * static_cast<std::size_t>(argb.height) != pixelBytes) {
        return; // rows with padding between them are not what the entry holds
    }
    // The pixels go to the file straight from the picture: copying 8 MB of backdrop twice first
    // cost more than writing it.
    const std::string_view pixels(static_cast<const char*>(argb.pixels), pixelBytes);
    const std::uint64_t contentHash = HashOf(content);
    std::string header(kMagic, 4);
    PutNumber(header, static_cast<std::uint64_t>(argb.width), 4);
    PutNumber(header, static_cast<std::uint64_t>(argb.height), 4);
    PutNumber(header, rasterFormat, 4);
    PutNumber(header, contentHash, 8);
    PutNumber(header, HashOf(pixels), 8);

    // Written beside, then renamed: a reader never meets half an entry, and a crash leaves at most
    // a stray temporary file, which the trim removes in time.
    const std::filesystem::path path = EntryPath(contentHash, width, height);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(header.data(), static_cast<std::streamsize>(header.size()));
        file.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
        if (!file.flush()) {
            Log::Warning("Picture cache: cannot write " + temporary.string());
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Warning("Picture cache: cannot write " + path.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return;
    }
    // The folder is walked only when the entries may have outgrown the bound: a cold start
    // stores dozens of pictures, and walking the folder after each cost more than writing them.
    const std::uintmax_t entryBytes = header.size() + pixels.size();
    if (!m_knownBytes || *m_knownBytes + entryBytes > m_maxBytes) {
        Trim();
    } else {
        *m_knownBytes += entryBytes;
    }
}

void PictureDiskCache::Trim() const {
    struct Entry {
        std::filesystem::path path;
        std::uintmax_t bytes;
        std::filesystem::file_time_type written;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(m_folder, error)) {
        std::error_code itemError;
        if (!item.is_regular_file(itemError)) {
            continue;
        }
        const std::uintmax_t bytes = item.file_size(itemError);
        const auto written = item.last_write_time(itemError);
        if (!itemError) {
            entries.push_back({item.path(), bytes, written});
            total += bytes;
        }
    }
    if (total <= m_maxBytes) {
        m_knownBytes = total;
        return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.written < b.written; });
    for (const Entry& entry : entries) {
        if (total <= m_maxBytes) {
            break;
        }
        if (std::filesystem::remove(entry.path, error)) {
            total -= entry.bytes;
        }
    }
    m_knownBytes = total;
}

} // namespace eng
