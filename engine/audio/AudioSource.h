#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <vector>

namespace eng {

class Audio;

/// Plays clips on its object through the world's `Audio` service: one main clip (`Play`, with
/// loop and volume) and any number of one-shots on top (`PlayOneShot`). Everything it plays stops
/// when it is stopped, disabled or destroyed, or when its object is deactivated. Without an
/// `Audio` service nothing plays and nothing fails.
class AudioSource : public Component {
public:
    /// The main clip; changing it does not stop what plays.
    void SetClip(AudioClipPtr clip) { m_clip = std::move(clip); }
    const AudioClipPtr& Clip() const { return m_clip; }
    /// Whether `Play` loops the main clip until stopped (takes effect at the next `Play`).
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }
    /// Loudness 0…1 (clamped) of the main clip, and factor of every one-shot; applies at once to
    /// what plays.
    void SetVolume(float volume);
    float Volume() const { return m_volume; }

    /// Starts the main clip from its beginning, replacing it if it plays. Does nothing without a
    /// clip or while the source is not active and enabled.
    void Play();
    /// Stops the main clip and every one-shot.
    void Stop();
    /// True while the main clip plays (one-shots do not count).
    bool IsPlaying() const;
    /// Plays `clip` once at `Volume()` × `volumeScale` without touching the main clip. Does nothing
    /// for a null clip or while the source is not active and enabled.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

protected:
    void OnDisable() override { Stop(); }

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale = 1.0f;
    };

    Audio* FindAudio() const;

    AudioClipPtr m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    VoiceId m_voice;
    std::vector<OneShot> m_oneShots;
};

} // namespace eng
