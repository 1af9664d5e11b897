/*
 * Works out a sound file's playing time in seconds. The whole file is read first, then its opening
 * four bytes choose the path: RIFF goes to SDL's WAV loader, OggS to a small parser of Ogg pages.
 * Other files are refused with an error.
 */
#include "engine/audio/SoundFileLength.h"

#include "engine/system/FileReader.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace eng {

namespace {

using Bytes = std::vector<unsigned char>;

bool StartsWith(const Bytes& bytes, std::size_t at, const char* tag) {
    const std::size_t length = std::strlen(tag);
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, tag, length) == 0;
}

// Builds the value from the highest byte down: 44 AC 00 00 (hex) gives 0xAC44, or 44100. The
// caller must have checked that the range lies inside `bytes`.
std::uint64_t ReadLittleEndian(const Bytes& bytes, std::size_t at, int byteCount) {
    std::uint64_t value = 0;
    for (int i = byteCount - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

Result<double> WavLength(const Bytes& bytes) {
    SDL_AudioSpec wavFormat{};
    Uint8* samples = nullptr;
    Uint32 sampleBytes = 0;
    SDL_RWops* const stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL close the stream, on failure too.
    if (!SDL_LoadWAV_RW(stream, 1, &wavFormat, &samples, &sampleBytes)) {
        return Error(SDL_GetError());
    }
    SDL_FreeWAV(samples);
    // At 44100 Hz, two channels and 16 bits this is 176400 bytes a second, so 352800 bytes last 2
    // seconds.
    const double bytesPerSecond =
        static_cast<double>(wavFormat.freq) * wavFormat.channels * (SDL_AUDIO_BITSIZE(wavFormat.format) / 8);
    return bytesPerSecond > 0.0 ? sampleBytes / bytesPerSecond : 0.0;
}

// An Ogg Vorbis stream's length is the sample position (granule) of its last page divided by the
// rate in the identification header that opens the first page.
Result<double> OggVorbisLength(const Bytes& bytes) {
    constexpr std::size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader) {
        return Error("truncated Ogg page");
    }
    // Byte 26 counts the one-byte segment sizes between the page header and the packet: with one
    // segment the packet starts at 28. The 16 bytes required below reach the end of the rate.
    const std::size_t packet = kPageHeader + bytes[26];
    if (!StartsWith(bytes, packet, "\x01vorbis") || bytes.size() < packet + 16) {
        return Error("not an Ogg Vorbis stream");
    }
    const auto rate = static_cast<double>(ReadLittleEndian(bytes, packet + 12, 4));
    // Searches backwards from the last offset where a whole page header fits, so the reads below
    // stay in range. For 100 bytes, `page` starts at 74 and is lowered to 73 before its first use;
    // testing before lowering ends the loop after offset 0.
    for (std::size_t page = bytes.size() - kPageHeader + 1; page-- > 0;) {
        if (StartsWith(bytes, page, "OggS")) {
            const auto granule = static_cast<std::int64_t>(ReadLittleEndian(bytes, page + 6, 8));
            if (granule < 0) {
                break; // a page that ends no packet has no position
            }
            return rate > 0.0 ? static_cast<double>(granule) / rate : 0.0;
        }
    }
    return Error("no final sample position");
}

} // namespace

Result<double> SoundFileLength(const std::string& path) {
    const FileReader::Result read = FileReader::Read(path);
    if (!read.Ok()) {
        return Error(read.status == FileReader::Status::Missing ? "cannot open the file" : read.reason);
    }
    const Bytes bytes(read.text.begin(), read.text.end());
    if (StartsWith(bytes, 0, "RIFF")) {
        return WavLength(bytes);
    }
    if (StartsWith(bytes, 0, "OggS")) {
        return OggVorbisLength(bytes);
    }
    return Error("not a WAV or Ogg file");
}

} // namespace eng
