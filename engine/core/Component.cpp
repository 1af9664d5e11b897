/*
 * Carries out a component's on/off switch and forwards its other requests to the world through the
 * owning object. SetEnabled updates the flag, then the world's lists, then runs a hook if one is
 * due.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_owner->GetTransform();
}

World& Component::GetWorld() const {
    return m_owner->GetWorld();
}

const Time& Component::GetTime() const {
    return m_owner->GetWorld().GetTime();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    // Before the component is attached there is no owner, so only the flag is stored.
    if (m_owner) {
        m_owner->GetWorld().Relist(*this);
    }
    if (!m_owner || !m_awoken || !m_owner->ActiveInHierarchy()) {
        return;
    }
    // The mark is set before the hook runs, so an OnEnable that calls SetEnabled(false) gets its
    // OnDisable at once, nested inside it.
    if (enabled && !m_onEnableCalled) {
        m_onEnableCalled = true;
        OnEnable();
    } else if (!enabled && m_onEnableCalled) {
        m_onEnableCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_owner && m_owner->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetWorld().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetWorld().StopRoutine(*this, id);
}

void Component::StopAllRoutines() {
    GetWorld().StopRoutinesOf(*this);
}

RoutineId Component::Invoke(std::function<void()> call, double delay, bool unscaled) {
    return GetWorld().Invoke(this, std::move(call), delay, unscaled);
}

} // namespace eng
