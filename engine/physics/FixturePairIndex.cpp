/*
 * A hash table with open addressing from an unordered pair of fixture addresses to a place in a
 * list. Add and Find build the same ordered key and share SlotOf, which probes slot by slot until
 * it meets the key or a free slot. That probe ends only because Add grows the table before it is
 * more than half full, and its mask works only because sizes are powers of two.
 */
#include "engine/physics/FixturePairIndex.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {

struct FixturePairKey {
    std::uintptr_t low;
    std::uintptr_t high;
};

FixturePairKey FixturePairKeyOf(const b2Fixture* a, const b2Fixture* b) {
    const auto x = reinterpret_cast<std::uintptr_t>(a);
    const auto y = reinterpret_cast<std::uintptr_t>(b);
    return {std::min(x, y), std::max(x, y)};
}

} // namespace

void FixturePairIndex::Clear() {
    if (m_count > 0) {
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_count = 0;
    }
}

void FixturePairIndex::Add(const b2Fixture* a, const b2Fixture* b, std::size_t place) {
    // At most half full, so that a search soon meets a free slot.
    if (2 * (m_count + 1) > m_slots.size()) {
        // The first pair makes 64 slots; the 33rd finds 66 > 64 and doubles them to 128.
        Grow();
    }
    const FixturePairKey key = FixturePairKeyOf(a, b);
    Slot& slot = m_slots[SlotOf(key.low, key.high)];
    if (slot.place == kNone) {
        slot = {key.low, key.high, place};
        ++m_count;
    }
}

std::size_t FixturePairIndex::Find(const b2Fixture* a, const b2Fixture* b) const {
    // Before the first Add there are no slots, and SlotOf would read out of range.
    if (m_count == 0) {
        return kNone;
    }
    const FixturePairKey key = FixturePairKeyOf(a, b);
    return m_slots[SlotOf(key.low, key.high)].place;
}

std::size_t FixturePairIndex::SlotOf(std::uintptr_t low, std::uintptr_t high) const {
    // Fixtures are allocated in blocks of a few dozen bytes: the low bits say little.
    const std::uint64_t mixed = (static_cast<std::uint64_t>(low >> 4) * 0x9E3779B97F4A7C15ull) ^
                                (static_cast<std::uint64_t>(high >> 4) * 0xC2B2AE3D27D4EB4Full);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(mixed >> 17) & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.place == kNone || (slot.low == low && slot.high == high)) {
            return at;
        }
    }
}

void FixturePairIndex::Grow() {
    // The new table must be in place first, since SlotOf takes its mask from the size of m_slots
    // and each pair's slot changes with it.
    std::vector<Slot> old =
        std::exchange(m_slots, std::vector<Slot>(std::max<std::size_t>(64, 2 * m_slots.size())));
    m_count = 0;
    for (const Slot& slot : old) {
        if (slot.place != kNone) {
            m_slots[SlotOf(slot.low, slot.high)] = slot;
            ++m_count;
        }
    }
}

} // namespace eng
