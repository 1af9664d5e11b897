#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class SoundDecoder;

/// The silent back end (headless runs, CI, machines without a sound device). It accepts every
/// call, opens no device, and keeps time as if it played: a voice plays until its clip's length
/// has passed (`Advance`), a looping one until it is stopped. Every sound is decoded once by
/// SDL_mixer (`SoundDecoder`), and an Ogg clip, the music, is opened as a stream at its first play
/// as a device opens it, so it accepts the files a device accepts; clip lengths come from the
/// files' headers, so WAV and Ogg Vorbis clips last as long as on a device.
class NullAudio final : public AudioBackend {
public:
    NullAudio();
    ~NullAudio() override;
    NullAudio(const NullAudio&) = delete;
    NullAudio& operator=(const NullAudio&) = delete;

    [[nodiscard]] Result<std::shared_ptr<AudioClip>> LoadClip(const std::string& path, ClipUse use) override;
    VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override { m_voices.clear(); }
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override {
        (void)voice;
        (void)volume;
    }
    void SetPaused(bool paused) override { m_paused = paused; }
    /// A paused voice keeps what is left of it. Checks a waiting effect (`SetEffectDecodingDeferred`).
    void Advance(double realSeconds) override;
    /// Effects are checked by the decoder a few frames after the start, one a frame, or at their
    /// first play if sooner; their lengths come from their headers at once. One the decoder
    /// refuses is reported then, and stays silent.
    void SetEffectDecodingDeferred(bool deferred) override { m_deferEffects = deferred; }

    /// Frames passed before waiting effects are checked, one a frame.
    static constexpr int kFramesBeforeChecking = 3;

private:
    /// Opened at the first clip; null (and said once) when SDL_mixer cannot open at all.
    const SoundDecoder* Decoder();
    /// Checks a clip whose decoding waited for its first play; false when it is refused.
    bool DecodeOnFirstPlay(const AudioClip& clip);
    /// Checks `clip` now if it is an effect still waiting to be.
    void CheckWaitingEffect(const AudioClip& clip);
    /// Decodes an effect that waited, refusing it (reported once) when the decoder cannot.
    void CheckEffect(const AudioClip& clip);

    struct Voice {
        std::uint64_t id = 0;
        double remainingSeconds = 0.0;
        bool loop = false;
    };

    /// A few at a time: a list that keeps its room, so a play allocates nothing.
    std::vector<Voice> m_voices;
    std::uint64_t m_lastVoice = 0;
    std::unique_ptr<SoundDecoder> m_decoder;
    bool m_decoderTried = false;
    bool m_paused = false;
    bool m_deferEffects = false;
    /// Effects loaded but not yet checked by the decoder, in the order they loaded.
    std::vector<std::weak_ptr<const AudioClip>> m_effectsToCheck;
    int m_framesSeen = 0;
};

} // namespace eng
