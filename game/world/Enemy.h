#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"

#include <string>
#include <vector>

namespace Torvik::Aeloria {

class HozMovingController;

/// Something that stands or walks on a platform. Landing on it defeats it unless its `type` is
/// `None`, in which case the player loses instead (the player's hit box decides).
class Enemy : public eng::Component {
public:
    /// `None`: cannot be stomped; `Breakable` or `Moving`: stomping defeats it.
    GameObjectType type = GameObjectType::None;
    /// Platform kinds and sizes it may be placed on.
    std::vector<GameObjectType> platformTypes;
    std::vector<PlatformSize> platformSizes;
    /// Defeat score: a whole number from `minBonus` (included) to `maxBonus` (excluded), times the
    /// level multiplier.
    int minBonus = 0;
    int maxBonus = 0;
    /// Pool key of the effect placed where it is defeated.
    std::string dieVfxPool;
    /// Its sideways mover; whether it walks is the mover's `isAutoMove`.
    eng::Ref<HozMovingController> hozMovingCtr;

    /// Defeats it: quest count, effect, back to its pool, bonus, sound. Nothing once the player is dead.
    void Die();
    /// Adds the defeat score to the run.
    void AddBonus();
    /// Faces the direction of travel: negative horizontal scale while heading left.
    void Flip();

protected:
    void Update() override { Flip(); }
};

} // namespace Torvik::Aeloria
