#pragma once

#include "Envelope.h"
#include "Filter.h"
#include "Signal.h"

#include <cstdint>
#include <functional>

namespace synth {

/// White noise through a filter whose cutoff (Hz) follows `cutoffAt(seconds)`, under `adsr` held for
/// `heldSeconds`: the body of drums, whooshes, cracks and crumbs. `seed` picks the noise.
Signal RenderNoise(const Adsr& adsr, double heldSeconds, FilterMode mode,
                   const std::function<double(double)>& cutoffAt, double resonance, std::uint64_t seed);

/// The same with a fixed cutoff.
Signal RenderNoise(const Adsr& adsr, double heldSeconds, FilterMode mode, double cutoffHz, double resonance,
                   std::uint64_t seed);

} // namespace synth
