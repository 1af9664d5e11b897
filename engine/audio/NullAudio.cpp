#include "engine/audio/NullAudio.h"

#include "engine/audio/SoundFileLength.h"

#include <filesystem>
#include <iterator>

namespace eng {

std::shared_ptr<AudioClip> NullAudio::LoadClip(const std::string& path, std::string& error) {
    const std::optional<double> length = SoundFileLength(path, error);
    if (!length) {
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), path, *length, nullptr);
}

VoiceId NullAudio::Start(const AudioClip& clip, float volume, bool loop) {
    (void)volume;
    if (!loop && clip.LengthSeconds() <= 0.0) {
        return {};
    }
    const VoiceId voice{++m_lastVoice};
    m_voices[voice.value] = {clip.LengthSeconds(), loop};
    return voice;
}

void NullAudio::Advance(double realSeconds) {
    if (m_paused) {
        return;
    }
    for (auto entry = m_voices.begin(); entry != m_voices.end();) {
        Voice& voice = entry->second;
        voice.remainingSeconds -= realSeconds;
        entry = !voice.loop && voice.remainingSeconds <= 0.0 ? m_voices.erase(entry) : std::next(entry);
    }
}

} // namespace eng
