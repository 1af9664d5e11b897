#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class b2Fixture;

namespace eng {

/// Where an unordered pair of fixtures stands in a list of pairs, found without walking the list.
/// Kept from step to step: clearing keeps its room, so a step of the usual size allocates nothing.
class FixturePairIndex {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    /// Forgets every pair.
    void Clear();
    /// Notes that the pair `a`–`b` (either way round) stands at `place`; a pair already noted
    /// keeps its first place, as a walk from the front would find it.
    void Add(const b2Fixture* a, const b2Fixture* b, std::size_t place);
    /// Where the pair `a`–`b` (either way round) stands, or `kNone`.
    std::size_t Find(const b2Fixture* a, const b2Fixture* b) const;

private:
    struct Slot {
        std::uintptr_t low = 0;
        std::uintptr_t high = 0;
        std::size_t place = kNone;
    };
    std::size_t SlotOf(std::uintptr_t low, std::uintptr_t high) const;
    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

} // namespace eng
