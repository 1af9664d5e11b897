#pragma once

#include "engine/core/Random.h"

#include <cstdint>
#include <map>

namespace eng {

/// Random sources by purpose, each seeded on its own, so that a draw from one never moves another:
/// a sound that picks its clip cannot shift where the next platform goes. A stream is named by a
/// number its user chooses. Every stream starts from `Derive(seed, id)` of one seed, so that seed
/// stands for the whole set; `Reseed` starts one stream again from a seed of its own (a run's
/// layout, say) and leaves the others where they are.
class RandomStreams {
public:
    explicit RandomStreams(std::uint32_t seed = 5489u) : m_seed(seed) {}

    /// Starts every stream again, each from `Derive(seed, id)`.
    void Seed(std::uint32_t seed);
    /// The seed the set was last started from.
    std::uint32_t SetSeed() const { return m_seed; }
    /// Starts stream `id` again from `Derive(seed, id)`; no other stream moves.
    void Reseed(std::uint32_t id, std::uint32_t seed);
    /// Stream `id`; the first time it is asked for it starts from `Derive` of the set's seed.
    Random& Stream(std::uint32_t id);

    /// The seed of stream `id` under `seed`: the high half of splitmix64 of `seed << 32 | id`.
    /// Nearby seeds and ids give unrelated sequences, and the value is the same on every build.
    static std::uint32_t Derive(std::uint32_t seed, std::uint32_t id);

private:
    std::uint32_t m_seed;
    /// Ordered by id; a stream is made when first asked for.
    std::map<std::uint32_t, Random> m_streams;
};

} // namespace eng
