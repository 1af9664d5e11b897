#pragma once

#include "game/player/PlayerSkill.h"

namespace eng {
class Animator;
}

namespace Torvik::Aeloria {

/// A spring on a platform: the falling player's stomp probe starts it, and it launches the player
/// upward at `pushForce` for the skill's time, then credits the platforms passed on the way. It
/// stays where it is and can launch again.
class Bouncer : public PlayerSkill {
public:
    /// The player's upward speed during the launch, units per second.
    float pushForce = 0.0f;
    /// The spring's own animation, with a trigger "Push"; may be absent.
    eng::Ref<eng::Animator> anim;

    /// Starts the launch and springs.
    void Trigger() override;
    /// Ends the launch and credits the platforms passed. A bouncer recycled with its platform
    /// mid-flight does not cut the flight short: the player keeps its time.
    void Stop() override;

protected:
    void SkillUpdate() override { PushAndSweep(pushForce); }
};

} // namespace Torvik::Aeloria
