#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

/// One play of a clip. An id never names a later play, even when the mixer reuses its channel.
struct VoiceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const VoiceId&) const = default;
};

/// Where the `Audio` service sends its sound: SDL_mixer (`MixerAudio`) or nowhere (`NullAudio`).
/// Volumes are final mixer levels in 0…1.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Loads `path` for `use`, or refuses it with the reason when the file cannot be used.
    [[nodiscard]] virtual Result<std::shared_ptr<AudioClip>> LoadClip(const std::string& path,
                                                                      ClipUse use) = 0;
    /// Starts `clip` from its beginning; the id is empty when nothing could start.
    virtual VoiceId Start(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Holds every voice where it is (true) or lets them all play on (false).
    virtual void SetPaused(bool paused) = 0;
    /// Real time passed since the last call, once a frame, for back ends that keep time themselves.
    virtual void Advance(double realSeconds) { (void)realSeconds; }
    /// Effects loaded from now on are decoded a few frames after the start, one a frame (or at
    /// their first play, if sooner), rather than as they load; for back ends that decode them.
    virtual void SetEffectDecodingDeferred(bool deferred) { (void)deferred; }
};

} // namespace eng
