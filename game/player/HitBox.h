#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Torvik::Aeloria {

class GroundChecking;
class Player;

/// The stomp probe: a circle under the character, tested every physics step while the player
/// falls. An obstacle tagged `Enemy` that can break breaks and bounces the player; a stompable
/// enemy is defeated (the player keeps falling); an enemy that cannot be stomped kills the
/// player; a bouncer starts.
class HitBox : public eng::Component {
public:
    /// Template settings: the layers probed, and the circle's radius in world units.
    std::uint32_t checkingLayer = 0;
    float checkingRadius = 0.0f;
    /// The owning player and its landing collider; found above and beside this object when the
    /// template leaves them unset.
    eng::Ref<Player> player;
    eng::Ref<GroundChecking> groundChecking;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void Stomp(eng::GameObject& found, Player& owner);
};

} // namespace Torvik::Aeloria
