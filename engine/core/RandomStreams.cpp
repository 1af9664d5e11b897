/*
 * Keeps a lazily filled map of generators, each seeded by mixing its id with a seed, so the order
 * in which streams are first asked for does not affect their sequences.
 */
#include "engine/core/RandomStreams.h"

namespace eng {

void RandomStreams::Seed(std::uint32_t seed) {
    m_seed = seed;
    // Each stream is rebuilt from the new seed when next asked for; references handed out before
    // this are no longer valid.
    m_streams.clear();
}

void RandomStreams::Reseed(std::uint32_t id, std::uint32_t seed) {
    Stream(id).Seed(Derive(seed, id));
}

Random& RandomStreams::Stream(std::uint32_t id) {
    auto found = m_streams.find(id);
    if (found == m_streams.end()) {
        found = m_streams.emplace(id, Random(Derive(m_seed, id))).first;
    }
    return found->second;
}

std::uint32_t RandomStreams::Derive(std::uint32_t seed, std::uint32_t id) {
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32 | id) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z >> 32);
}

} // namespace eng
