#pragma once

#include <cassert>
#include <map>
#include <optional>

namespace eng {

/// Drives an owner's per-state methods. Each state has optional enter, update and exit methods
/// on the owner (by convention `Idle_Enter`, `Idle_Update`, `Idle_Exit`; `ENG_STATE` registers
/// them by name). A change runs the old state's exit, then the new state's enter, within the call;
/// a change to the current state does nothing.
template <class Owner, class State> class StateMachine {
public:
    using Method = void (Owner::*)();
    struct Handlers {
        Method enter = nullptr;
        Method update = nullptr;
        Method exit = nullptr;
    };

    /// Binds the machine to its owner; call once before any change.
    void Init(Owner& owner) { m_owner = &owner; }
    void AddState(State state, Handlers handlers) { m_handlers[state] = handlers; }

    void ChangeState(State next) {
        assert(m_owner && "StateMachine::Init must run first");
        if (!m_owner || (m_current && *m_current == next)) {
            return;
        }
        if (m_current) {
            Call(*m_current, &Handlers::exit);
        }
        m_current = next;
        Call(next, &Handlers::enter);
    }
    /// Runs the current state's update; the owner calls this once every frame.
    void Update() {
        if (m_owner && m_current) {
            Call(*m_current, &Handlers::update);
        }
    }
    bool HasState() const { return m_current.has_value(); }
    /// The current state; the enumeration's zero value before any change.
    State CurrentState() const { return m_current.value_or(State{}); }

private:
    void Call(State state, Method Handlers::*which) {
        const auto found = m_handlers.find(state);
        if (found != m_handlers.end() && found->second.*which) {
            (m_owner->*(found->second.*which))();
        }
    }

    Owner* m_owner = nullptr;
    std::optional<State> m_current;
    std::map<State, Handlers> m_handlers;
};

} // namespace eng

/// Registers the owner's methods `Name_Enter`, `Name_Update` and `Name_Exit` for `Enum::Name`.
#define ENG_STATE(machine, Owner, Enum, Name)                                                                \
    (machine).AddState(Enum::Name, {&Owner::Name##_Enter, &Owner::Name##_Update, &Owner::Name##_Exit})
