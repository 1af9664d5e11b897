#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider2D;
}

namespace Torvik::Aeloria {

class Player;

/// The player's landing collider: a solid collider on a child of the character, switched on only
/// while the player falls, so it lands on a platform only when coming down onto it. A landing on
/// a platform scores the platform once per run and bounces the player.
class GroundChecking : public eng::Component {
public:
    /// The owning player; the nearest one above this object when the template leaves it unset.
    eng::Ref<Player> player;

    /// Switches the landing collider on; a skill's end calls it.
    void ActiveCol();
    /// Switches the landing collider off; every collision of its own and a stomped obstacle do.
    void DisableCol();
    /// Whether the landing collider takes part in the physics now.
    bool IsColliderOn() const;

protected:
    void Awake() override;
    /// Off once the player is dead; on while it falls.
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

private:
    eng::Ref<eng::Collider2D> m_collider;
};

} // namespace Torvik::Aeloria
