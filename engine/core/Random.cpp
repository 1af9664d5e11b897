/*
 * Maps raw 32-bit outputs onto ranges; an integer draw may use several outputs, a float draw uses
 * one.
 */
#include "engine/core/Random.h"

namespace eng {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Widened before subtracting, since the difference can exceed the int range.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Reject the top partial bucket so that every value is equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    // With a span of 10, limit is 4294967290, so the six highest outputs are redrawn.
    std::uint64_t raw = NextRaw();
    while (raw >= limit) {
        raw = NextRaw();
    }
    return static_cast<int>(min + static_cast<std::int64_t>(raw % span));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(NextRaw()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return static_cast<float>(min + (static_cast<double>(max) - min) * (NextRaw() / 4294967295.0));
}

} // namespace eng
