#pragma once

#include "engine/core/Component.h"

namespace Torvik {

/// Ends a short-lived object `delay` seconds after it is enabled: deactivates it (a pooled
/// effect returns to its pool) or destroys it.
class AutoDestroy : public eng::Component {
public:
    /// Do not actually destroy but disable instead.
    bool disableOnly = true;
    /// Seconds of game time from enabling to disabling or destroying.
    float delay = 1.0f;
    /// Do not start the countdown automatically when enabled.
    bool isOverride = false;

    /// Starts the countdown.
    void DestroyTrigger();
    /// Deactivates the object.
    void Disable();

protected:
    void OnEnable() override;
    /// Drops the pending countdown, so an object handed out again starts a fresh one.
    void OnDisable() override;
};

} // namespace Torvik
