#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Result.h"

#include <memory>
#include <optional>
#include <vector>

struct Mix_Chunk;

namespace eng {

class MusicStream;

/// The SDL_mixer back end: 44.1 kHz stereo, every sound (WAV) decoded into memory, one mixer
/// channel per voice; starts with 32 channels and doubles them, up to 256, when all are busy. An
/// Ogg clip, the music, is opened at its first play and streamed on the mixer's music stream:
/// one music plays at a time, and a new one takes over from the one before. Effects may wait a few
/// frames to be decoded (`SetEffectDecodingDeferred`). A music whose file is still on its way
/// (`LateFiles`) waits for it and starts when it arrives, unless stopped or replaced meanwhile.
class MixerAudio final : public AudioBackend {
public:
    /// The format the mixer opens with: 44.1 kHz stereo, buffers of 1024 frames.
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 1024;

    /// Opens the default sound device; refused, with the reason, when there is none.
    [[nodiscard]] static Result<std::unique_ptr<MixerAudio>> Open();
    /// Stops every voice and closes the device. Free every clip's chunk before.
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    [[nodiscard]] Result<std::shared_ptr<AudioClip>> LoadClip(const std::string& path, ClipUse use) override;
    VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetPaused(bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    /// Starts the waiting music once its file has arrived, and decodes a deferred effect.
    void Advance(double realSeconds) override;
    void SetEffectDecodingDeferred(bool deferred) override { m_deferEffects = deferred; }

    /// Frames drawn before deferred effects are decoded, one a frame.
    static constexpr int kFramesBeforeDecoding = 3;

private:
    MixerAudio() = default;
    double ChunkSeconds(std::uint32_t byteCount) const;
    /// The whole file decoded, or the reason it cannot be.
    [[nodiscard]] static Result<Mix_Chunk*> DecodeChunk(const std::string& path);
    /// Opens the stream of a clip that waited for its first play (reported once when it cannot).
    static void OpenOnFirstPlay(const AudioClip& clip);
    /// Decodes `clip` now if it is an effect still waiting to be (reported once when it cannot).
    void DecodeWaitingEffect(const AudioClip& clip);
    static void DecodeDeferred(const AudioClip& clip);
    VoiceId StartMusic(const MusicStream& stream, float volume, bool loop);
    /// Keeps `clip`, whose file is still to come, to start when it arrives.
    VoiceId WaitForMusic(const AudioClip& clip, float volume, bool loop);
    /// Starts the waiting music if its file has arrived.
    void StartArrivedMusic();
    /// True for the voice of the music playing now (or last started).
    bool IsCurrentMusic(VoiceId voice) const;
    int FindFreeChannel();
    /// The channel `voice` still plays on, or -1 when its channel has gone to another voice.
    int ChannelOf(VoiceId voice) const;

    int m_frequency = 0;
    int m_bytesPerFrame = 0;
    /// The serial of the voice each channel was last given.
    std::vector<std::uint64_t> m_channelSerial;
    std::uint64_t m_lastSerial = 0;
    std::uint64_t m_musicSerial = 0;
    /// The music that waits for its file: the voice `m_musicSerial` names until it starts.
    struct WaitingMusic {
        std::weak_ptr<const AudioClip> clip;
        float volume = 0.0f;
        bool loop = false;
    };
    std::optional<WaitingMusic> m_waitingMusic;
    bool m_deferEffects = false;
    /// Effects loaded but not decoded yet, oldest first.
    std::vector<std::weak_ptr<const AudioClip>> m_effectsToDecode;
    int m_framesSeen = 0;
    bool m_paused = false;
};

} // namespace eng
