#pragma once

#include "engine/core/ComponentList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

/// What runs in the world, kept on enable, disable and destruction: every running component, those
/// still to start, those of each frame phase whose hook they override, and the running components
/// of each type that has been searched for. A frame's loops and a search visit only these, so a
/// pooled, inactive object costs nothing.
class RunningLists {
public:
    using TypeTest = bool (*)(const Component&);
    /// The running components of one searched type.
    struct TypeList {
        TypeTest matches = nullptr;
        ComponentList members;
    };

    /// Puts `component` into the lists (`running`) or takes it out of all of them, when that
    /// changes; after any change to whether it runs.
    void Relist(Component& component, bool running);
    /// The list of the type in `slot`; the first call for a slot makes it from the components
    /// running then, testing each with `matches`.
    TypeList& TypeListOf(std::uint32_t slot, TypeTest matches);
    /// Takes `component` out of `phase` once its hook has turned out to be the empty default. Asked
    /// after every hook call of a frame's loops, so it is inline.
    static void ForgetMissingHook(Component& component, ComponentList& phase, std::uint8_t missing) {
        if (component.m_missingHooks & missing) {
            phase.Remove(component);
        }
    }

    ComponentList& Running() { return m_running; }
    ComponentList& Starting() { return m_starting; }
    ComponentList& FixedUpdating() { return m_fixedUpdating; }
    ComponentList& Updating() { return m_updating; }
    ComponentList& LateUpdating() { return m_lateUpdating; }

private:
    void List(Component& component);
    void Unlist(Component& component);
    /// Tests `component` against the type lists made since it was last tested.
    void CheckTypeLists(Component& component);

    ComponentList m_running;
    ComponentList m_starting;
    ComponentList m_fixedUpdating;
    ComponentList m_updating;
    ComponentList m_lateUpdating;
    /// By type slot; null for types never searched for in this world.
    std::vector<std::unique_ptr<TypeList>> m_typeLists;
    /// Slots of the type lists in the order they were made.
    std::vector<std::uint32_t> m_typeListOrder;
};

} // namespace eng
