#pragma once

#include <cstdint>

namespace synth {

/// The tool's own seeded source (SplitMix64), so the same seed gives the same noise on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    /// The next 64 raw bits.
    std::uint64_t NextBits();
    /// A uniform real in [0, 1).
    double NextUnit();
    /// A uniform sample in [-1, 1), for white noise.
    float NextSigned();
    /// A uniform real in [low, high).
    double Between(double low, double high);

private:
    std::uint64_t m_state;
};

} // namespace synth
