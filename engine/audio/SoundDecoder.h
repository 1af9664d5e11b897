#pragma once

#include "engine/core/Result.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {

/// SDL_mixer's own decoding, without a sound device: the mixer is opened on SDL's "dummy" driver,
/// which plays to nowhere (or shares the device when sound is already open). The silent back end
/// checks every clip with it, so that a headless run refuses exactly the files a window refuses.
class SoundDecoder {
public:
    /// Refused, with the reason, when the mixer cannot be opened even without a device.
    [[nodiscard]] static Result<std::unique_ptr<SoundDecoder>> Open();
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    /// Decodes the whole file as the device back end does and drops the samples; returns their
    /// playing time in seconds, or the decoder's reason for refusing it.
    [[nodiscard]] Result<double> Decode(const std::string& path) const;

private:
    SoundDecoder() = default;

    int m_frequency = 0;
    int m_bytesPerFrame = 0;
};

} // namespace eng
