#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace eng {

/// Components in the order they joined the world (`Component::Sequence`). The world keeps one per
/// frame phase and per searched type, holding only the components that run, so that a loop or a
/// search never visits a pooled, inactive object.
class ComponentList {
public:
    /// Adds `component` at its place in the order; adding a member again does nothing.
    void Insert(Component& component);
    /// Takes `component` out; a component that is not a member is ignored.
    void Remove(Component& component);
    bool Contains(const Component& component) const;

    const std::vector<Component*>& Items() const { return m_items; }
    std::size_t Size() const { return m_items.size(); }

    /// Calls `visit` with every member that joined the world before `sequenceLimit`, in order.
    /// The list may change during the walk: a member added after the one being visited is still
    /// visited, one added before it or one taken out is not, as a loop over the whole world would.
    template <class Visit> void Walk(std::uint64_t sequenceLimit, Visit&& visit) {
        std::uint64_t lastVisited = 0;
        std::size_t next = 0;
        std::uint64_t seenVersion = m_version;
        for (;;) {
            if (seenVersion != m_version) {
                next = FirstAfter(lastVisited);
                seenVersion = m_version;
            }
            if (next >= m_items.size() || m_items[next]->Sequence() >= sequenceLimit) {
                return;
            }
            Component& component = *m_items[next++];
            lastVisited = component.Sequence();
            visit(component);
        }
    }

private:
    /// The index of the first member that joined after `sequence`.
    std::size_t FirstAfter(std::uint64_t sequence) const;

    std::vector<Component*> m_items;
    /// Changes with every insertion and removal, so that a walk knows to find its place again.
    std::uint64_t m_version = 0;
};

} // namespace eng
