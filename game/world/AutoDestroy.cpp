/*
 * Counts down from enabling, or from an outside `DestroyTrigger` call when `isOverride` is set,
 * then deactivates or destroys the owner as `disableOnly` says.
 */
#include "game/world/AutoDestroy.h"

#include "engine/core/World.h"

namespace Torvik {

void AutoDestroy::OnEnable() {
    if (!isOverride) {
        DestroyTrigger();
    }
}

void AutoDestroy::DestroyTrigger() {
    if (disableOnly) {
        Invoke([this] { Disable(); }, delay);
    } else {
        GetWorld().Destroy(Owner(), delay);
    }
}

void AutoDestroy::Disable() {
    Owner().SetActive(false);
}

void AutoDestroy::OnDisable() {
    StopAllRoutines();
}

} // namespace Torvik
