/*
 * Keeps component pointers sorted by sequence number, so that insertion, removal and lookup all
 * find their place by the same binary search. Each real change raises the version, which tells a
 * running Walk to search for its place again.
 */
#include "engine/core/ComponentList.h"

#include <algorithm>

namespace eng {

std::size_t ComponentList::FirstAfter(std::uint64_t sequence) const {
    // With sequences 3, 5, 9, a search for 5 gives index 2, so a member itself sits one before the
    // result.
    const auto found = std::upper_bound(
        m_items.begin(), m_items.end(), sequence,
        [](std::uint64_t value, const Component* component) { return value < component->Sequence(); });
    return static_cast<std::size_t>(found - m_items.begin());
}

void ComponentList::Insert(Component& component) {
    const std::size_t at = FirstAfter(component.Sequence());
    if (at > 0 && m_items[at - 1] == &component) {
        return;
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), &component);
    ++m_version;
}

void ComponentList::Remove(Component& component) {
    const std::size_t after = FirstAfter(component.Sequence());
    if (after == 0 || m_items[after - 1] != &component) {
        return;
    }
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(after - 1));
    ++m_version;
}

bool ComponentList::Contains(const Component& component) const {
    const std::size_t after = FirstAfter(component.Sequence());
    return after > 0 && m_items[after - 1] == &component;
}

} // namespace eng
