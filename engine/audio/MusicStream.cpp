/*
 * Opens a music file for streaming: its bytes are read whole into the object, wrapped as an
 * in-memory SDL stream and handed to the mixer.
 */
#include "engine/audio/MusicStream.h"

#include "engine/system/FileReader.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace eng {

Result<std::unique_ptr<MusicStream>> MusicStream::Open(const std::string& path) {
    FileReader::Result read = FileReader::Read(path);
    if (!read.Ok()) {
        return Error(read.reason);
    }
    std::unique_ptr<MusicStream> stream(new MusicStream());
    // Moved into the object before being wrapped, because SDL_RWFromConstMem keeps a pointer to
    // the bytes and copies nothing.
    stream->m_bytes = std::move(read.text);
    stream->m_file = SDL_RWFromConstMem(stream->m_bytes.data(), static_cast<int>(stream->m_bytes.size()));
    if (!stream->m_file) {
        return Error(SDL_GetError());
    }
    // The file is closed here rather than by the mixer, which need not on every refusal.
    stream->m_music = Mix_LoadMUS_RW(stream->m_file, 0);
    if (!stream->m_music) {
        const Error refused(Mix_GetError());
        SDL_RWclose(stream->m_file);
        stream->m_file = nullptr;
        return refused;
    }
    return stream;
}

MusicStream::~MusicStream() {
    if (m_music) {
        // The music goes before the stream it reads from; the bytes under both outlive this body,
        // as members do.
        Mix_FreeMusic(m_music);
        SDL_RWclose(m_file);
    }
}

} // namespace eng
