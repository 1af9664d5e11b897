#pragma once

#include "Signal.h"

#include <cstdint>

namespace synth {

/// The percussion of the music loops (and a few effects). Each hit is one fresh render at peak level
/// about `velocity`; `seed` feeds the noise so the same hit always renders the same.

/// A round kick: a sine that drops from about 150 Hz to 50 Hz, with a soft click on top (~0.35 s).
Signal RenderKick(float velocity);
/// A snare: a short 190 Hz body under band-passed noise (~0.2 s).
Signal RenderSnare(float velocity, std::uint64_t seed);
/// A hand clap: three quick noise bursts and a short tail (~0.2 s).
Signal RenderClap(float velocity, std::uint64_t seed);
/// A hi-hat: high-passed noise, closed (~50 ms) or open (~0.3 s).
Signal RenderHat(float velocity, bool open, std::uint64_t seed);
/// A shaker: soft band-passed noise with a rounded attack (~90 ms).
Signal RenderShaker(float velocity, std::uint64_t seed);

} // namespace synth
