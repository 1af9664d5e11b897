#include "engine/audio/MusicStream.h"

#include "engine/system/FileReader.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace eng {

MusicStream::MusicStream(const std::string& path, std::string& error) {
    FileReader::Result read = FileReader::Read(path);
    if (!read.Ok()) {
        error = read.reason;
        return;
    }
    m_bytes = std::move(read.text);
    m_file = SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size()));
    if (!m_file) {
        error = SDL_GetError();
        return;
    }
    // The file is closed here rather than by the mixer, which need not on every refusal.
    m_music = Mix_LoadMUS_RW(m_file, 0);
    if (!m_music) {
        error = Mix_GetError();
        SDL_RWclose(m_file);
        m_file = nullptr;
    }
}

MusicStream::~MusicStream() {
    if (m_music) {
        Mix_FreeMusic(m_music);
        SDL_RWclose(m_file);
    }
}

} // namespace eng
