/*
 * Owns a clip's sound, either a decoded chunk or an open stream, and frees it. Deferred clips
 * receive theirs through const methods, as players share them as const.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/MusicStream.h"

#include <SDL2/SDL_mixer.h>

namespace eng {

std::shared_ptr<AudioClip> AudioClip::MakeSilent(std::string name, double lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), std::string(), lengthSeconds, nullptr);
}

AudioClip::AudioClip(std::string name, std::string path, double lengthSeconds, Mix_Chunk* chunk)
    : m_name(std::move(name)), m_path(std::move(path)), m_lengthSeconds(lengthSeconds), m_chunk(chunk) {}

AudioClip::~AudioClip() {
    ReleaseChunk();
}

void AudioClip::FinishDeferredDecode(Mix_Chunk* chunk, bool decoded) const {
    if (m_chunk) {
        Mix_FreeChunk(m_chunk);
    }
    m_chunk = chunk;
    m_decoding = decoded ? Decoding::Ready : Decoding::Refused;
}

void AudioClip::FinishDeferredStream(std::unique_ptr<MusicStream> stream) const {
    // A missing or unopened stream refuses the clip, which ends the deferral, so later plays do
    // not try again.
    m_decoding = stream && stream->IsOpen() ? Decoding::Ready : Decoding::Refused;
    m_stream = m_decoding == Decoding::Ready ? std::move(stream) : nullptr;
}

// May run twice, from Audio's destructor and then the clip's own, so the pointer is cleared.
void AudioClip::ReleaseChunk() {
    if (m_chunk) {
        Mix_FreeChunk(m_chunk);
        m_chunk = nullptr;
    }
    m_stream.reset();
}

} // namespace eng
