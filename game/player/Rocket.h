#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/PlayerSkill.h"

#include <string>

namespace eng {
class Collider2D;
}

namespace Torvik::Aeloria {

/// A pickup that, once touched, rides on the player and flies it upward at `pushForce` for the
/// skill's time, then goes back to its pool and credits the platforms passed on the way.
class Rocket : public PlayerSkill {
public:
    /// Pool key of the effect placed where the rocket is picked up.
    std::string destroyVfx;
    /// The pickup's picture (switched off as a component while it flies) and its collider;
    /// either may be absent.
    eng::Ref<eng::Component> sp;
    eng::Ref<eng::Collider2D> col2D;
    /// The player's upward speed during the flight, units per second.
    float pushForce = 0.0f;

    void Trigger() override;
    void Stop() override;
    /// Plays `soundFx` over and over, each time after the last one ended, while the rocket flies.
    eng::Routine PlaySoundFx();

protected:
    void SkillUpdate() override { PushAndSweep(pushForce); }

private:
    void SetPickupShown(bool shown);
};

} // namespace Torvik::Aeloria
