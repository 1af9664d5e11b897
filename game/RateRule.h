#pragma once

#include "engine/core/Random.h"

#include <cstddef>
#include <vector>

namespace Torvik::Aeloria {

/// The draw shared by platform and item tables. One roll in [0, 1] is taken; every entry whose
/// rate is at least the roll is a candidate, and one candidate is picked uniformly. An entry's
/// chance is therefore not its rate: with A (1) and B (0.5), B comes out a quarter of the time.
class RateRule {
public:
    /// Number of entries whose rate (`rateOf(entry)`) is at least `roll`.
    template <class T, class RateOf>
    static std::size_t CountCandidates(const std::vector<T>& entries, RateOf rateOf, float roll) {
        std::size_t count = 0;
        for (const T& entry : entries) {
            count += rateOf(entry) >= roll ? 1 : 0;
        }
        return count;
    }

    /// One candidate for `roll`, picked uniformly with `random`; null when there is none (no
    /// pick is drawn then).
    template <class T, class RateOf>
    static const T* PickForRoll(const std::vector<T>& entries, RateOf rateOf, float roll,
                                eng::Random& random) {
        const std::size_t count = CountCandidates(entries, rateOf, roll);
        if (count == 0) {
            return nullptr;
        }
        std::size_t remaining = static_cast<std::size_t>(random.Range(0, static_cast<int>(count)));
        for (const T& entry : entries) {
            if (rateOf(entry) >= roll && remaining-- == 0) {
                return &entry;
            }
        }
        return nullptr;
    }

    /// A whole draw: the roll, then the pick. Null when no entry is a candidate.
    template <class T, class RateOf>
    static const T* Draw(const std::vector<T>& entries, RateOf rateOf, eng::Random& random) {
        const float roll = random.Value();
        return PickForRoll(entries, rateOf, roll, random);
    }
};

} // namespace Torvik::Aeloria
