#pragma once

#include "engine/core/Component.h"

namespace Torvik::Aeloria {

/// Brings a spring's animation back to rest once its push has played, so the next "Push"
/// trigger plays it again (a trigger to the state already playing changes nothing).
class SpringRest : public eng::Component {
public:
    /// The spring's animation states.
    static constexpr const char* kIdleState = "idle";
    static constexpr const char* kPushState = "push";
    /// The trigger the bouncer sets.
    static constexpr const char* kPushTrigger = "Push";

protected:
    void Update() override;
};

} // namespace Torvik::Aeloria
