#pragma once

#include "engine/core/Result.h"

#include <memory>
#include <string>

struct _Mix_Music;
struct SDL_RWops;

namespace eng {

/// A music file played as it is decoded, a little ahead of the mixer, instead of decoded whole
/// into memory: a start plays its first notes without decoding minutes of sound first, and a
/// track costs its compressed bytes, not its samples. Only the header is read on opening, so a
/// file refused here is one whose stream cannot even begin.
class MusicStream {
public:
    /// Reads `path` (bounded, as every file the game reads) and opens it, or says why it cannot be
    /// opened. Needs the mixer open (a device, or the silent one).
    [[nodiscard]] static Result<std::unique_ptr<MusicStream>> Open(const std::string& path);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    bool IsOpen() const { return m_music != nullptr; }
    _Mix_Music* Music() const { return m_music; }

private:
    MusicStream() = default;

    // The mixer reads the file's bytes from here as it plays.
    std::string m_bytes;
    SDL_RWops* m_file = nullptr;
    _Mix_Music* m_music = nullptr;
};

} // namespace eng
