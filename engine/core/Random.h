#pragma once

#include <cstdint>
#include <random>

namespace eng {

/// The game's one seedable random source. The raw sequence comes from std::mt19937, which the
/// standard fixes; the mapping to ranges is our own, because the standard library's distributions
/// differ between library vendors and would break "same seed, same run" on a phone build.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : m_engine(seed) {}

    void Seed(std::uint32_t seed) { m_engine.seed(seed); }
    /// A seed drawn from the operating system's entropy, so that runs without a chosen seed differ.
    static std::uint32_t EntropySeed() { return std::random_device{}(); }

    /// A whole number in [min, maxExclusive); `min` when the range is empty.
    int Range(int min, int maxExclusive);
    /// A real number in [min, max], both ends included.
    float Range(float min, float max);
    /// A real number in [0, 1], both ends included.
    float Value();
    /// The next raw 32-bit output.
    std::uint32_t NextRaw() { return static_cast<std::uint32_t>(m_engine()); }

private:
    std::mt19937 m_engine;
};

} // namespace eng
