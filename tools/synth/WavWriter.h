#pragma once

#include "Signal.h"

#include <cstdint>
#include <vector>

namespace synth {

/// The bytes of a 16-bit PCM mono WAV file at `kSampleRate` holding `samples` (clamped to [-1, 1],
/// rounded to the nearest step). Nothing in it depends on the time or the machine.
std::vector<std::uint8_t> EncodeWav(const Signal& samples);

} // namespace synth
