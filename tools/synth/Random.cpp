/*
 * Adds a fixed constant to a 64-bit state and returns a scrambled copy of it; the other draws are
 * all built on that step, so each one advances the shared state exactly once.
 */
#include "Random.h"

namespace synth {

std::uint64_t Random::NextBits() {
    m_state += 0x9E3779B97F4A7C15ull;
    std::uint64_t mixed = m_state;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
    return mixed ^ (mixed >> 31);
}

double Random::NextUnit() {
    // The top 53 bits fill a double's mantissa exactly.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

float Random::NextSigned() {
    return static_cast<float>(NextUnit() * 2.0 - 1.0);
}

double Random::Between(double low, double high) {
    return low + (high - low) * NextUnit();
}

} // namespace synth
