#pragma once

#include "Mixer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

/// How a loop is encoded. The serial number names the Ogg stream; a fixed one keeps the file the same
/// from run to run.
struct OggSettings {
    /// libvorbis VBR quality in [-0.1, 1]; 0.2 is about 96 kbps for stereo at 44.1 kHz.
    float quality = 0.2f;
    int serial = 0x41454C4F;
    /// Written as the TITLE comment.
    std::string title;
};

/// The bytes of an Ogg Vorbis file holding `loop` as stereo at `kSampleRate`. Its last page ends on
/// the loop's exact sample count, so players loop it without a gap. Empty if the encoder refuses the
/// settings.
std::vector<std::uint8_t> EncodeOgg(const StereoBuffer& loop, const OggSettings& settings);
/// The same for a mono clip: a sound effect, whose file then holds exactly its samples.
std::vector<std::uint8_t> EncodeOgg(const Signal& clip, const OggSettings& settings);

/// Sound effects: a tenth of a second is a whole effect, and at lower qualities the short attacks
/// lose their edge.
inline constexpr float kEffectOggQuality = 0.5f;

} // namespace synth
