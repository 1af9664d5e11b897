/*
 * Sorts components into per-phase and per-type lists as they start and stop running. `Relist` is
 * the way in and acts only on a change. Type lists are made on the first search for a type, and
 * each component remembers which of them it has been tested against and which it matched, so a
 * type test runs once per component and list.
 */
#include "engine/core/RunningLists.h"

#include "engine/core/Component.h"

namespace eng {

void RunningLists::Relist(Component& component, bool running) {
    if (running == component.m_listed) {
        return;
    }
    component.m_listed = running;
    if (running) {
        List(component);
    } else {
        Unlist(component);
    }
}

// The type check comes first because it fills `m_typeSlots`, which the last loop reads.
void RunningLists::List(Component& component) {
    CheckTypeLists(component);
    m_running.Insert(component);
    if (!component.m_started) {
        m_starting.Insert(component);
    }
    const std::uint8_t missing = component.m_missingHooks;
    if (!(missing & Component::kNoFixedUpdate)) {
        m_fixedUpdating.Insert(component);
    }
    if (!(missing & Component::kNoUpdate)) {
        m_updating.Insert(component);
    }
    if (!(missing & Component::kNoLateUpdate)) {
        m_lateUpdating.Insert(component);
    }
    for (const std::uint32_t slot : component.m_typeSlots) {
        m_typeLists[slot]->members.Insert(component);
    }
}

// Asks every phase list, including ones the component was never put into, so it relies on `Remove`
// accepting an absent component.
void RunningLists::Unlist(Component& component) {
    m_running.Remove(component);
    m_starting.Remove(component);
    m_fixedUpdating.Remove(component);
    m_updating.Remove(component);
    m_lateUpdating.Remove(component);
    for (const std::uint32_t slot : component.m_typeSlots) {
        m_typeLists[slot]->members.Remove(component);
    }
}

RunningLists::TypeList& RunningLists::TypeListOf(std::uint32_t slot, TypeTest matches) {
    if (slot < m_typeLists.size() && m_typeLists[slot]) {
        return *m_typeLists[slot];
    }
    if (slot >= m_typeLists.size()) {
        m_typeLists.resize(slot + 1);
    }
    // Held by pointer, so references returned earlier stay good when the vector grows for a higher
    // slot.
    m_typeLists[slot] = std::make_unique<TypeList>();
    TypeList& made = *m_typeLists[slot];
    made.matches = matches;
    // Must come before the loop: `CheckTypeLists` finds the new list through this order.
    m_typeListOrder.push_back(slot);
    // Components that are not running are checked when they start to.
    for (Component* component : m_running.Items()) {
        CheckTypeLists(*component);
        // The new list is the last one tested, so a match can only be the last entry of
        // `m_typeSlots`; any other last entry is an older match.
        if (!component->m_typeSlots.empty() && component->m_typeSlots.back() == slot) {
            made.members.Insert(*component);
        }
    }
    return made;
}

// `m_typeListsChecked` is a position in `m_typeListOrder`: a component that has seen 3 of 5 lists
// is tested against those at positions 3 and 4 only. This relies on the order only ever being
// appended to.
void RunningLists::CheckTypeLists(Component& component) {
    for (; component.m_typeListsChecked < m_typeListOrder.size(); ++component.m_typeListsChecked) {
        const std::uint32_t slot = m_typeListOrder[component.m_typeListsChecked];
        if (m_typeLists[slot]->matches(component)) {
            component.m_typeSlots.push_back(slot);
        }
    }
}

} // namespace eng
