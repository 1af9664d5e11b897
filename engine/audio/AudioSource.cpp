/*
 * Plays one main clip and a list of one-shots through the world's sound service, which each call
 * looks up anew and may not find. The source holds voice ids, not sounds; its volume is clamped
 * here and multiplied into each one-shot's own scale.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <algorithm>

namespace eng {

Audio* AudioSource::FindAudio() const {
    return GetWorld().FindService<Audio>();
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp01(volume);
    Audio* const audio = FindAudio();
    if (!audio) {
        return;
    }
    audio->SetVolume(m_voice, m_volume);
    for (const OneShot& shot : m_oneShots) {
        // At source volume 0.5 a one-shot of scale 0.8 goes to 0.4; the kept scale lets this be
        // worked out afresh at each change.
        audio->SetVolume(shot.voice, m_volume * shot.volumeScale);
    }
}

void AudioSource::Play() {
    Audio* const audio = FindAudio();
    if (!audio || !m_clip || !IsActiveAndEnabled()) {
        return;
    }
    audio->Stop(m_voice);
    m_voice = audio->Play(*m_clip, m_volume, m_loop);
}

void AudioSource::Stop() {
    Audio* const audio = FindAudio();
    if (audio) {
        audio->Stop(m_voice);
        for (const OneShot& shot : m_oneShots) {
            audio->Stop(shot.voice);
        }
    }
    m_voice = {};
    m_oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    const Audio* const audio = FindAudio();
    return audio && audio->IsPlaying(m_voice);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    Audio* const audio = FindAudio();
    if (!audio || !clip || !IsActiveAndEnabled()) {
        return;
    }
    volumeScale = std::max(volumeScale, 0.0f);
    // Finished shots are dropped here, so the list does not grow with every shot ever played.
    std::erase_if(m_oneShots, [audio](const OneShot& shot) { return !audio->IsPlaying(shot.voice); });
    if (const VoiceId voice = audio->Play(*clip, m_volume * volumeScale, false)) {
        m_oneShots.push_back({voice, volumeScale});
    }
}

} // namespace eng
