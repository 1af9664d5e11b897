#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <string>

namespace Torvik::Aeloria {

/// Base of the pickups the player takes by touching them (objects tagged `Collectable`).
class Collectable : public eng::Component {
public:
    /// Played on pickup.
    eng::AudioClipPtr collisionSfx;
    /// Pool key of the pickup effect.
    std::string destroyVfxPb;

    /// The pickup: what it gives, its effect, back to its pool (detached), its sound.
    void Trigger();

protected:
    /// Once per object, when it first runs and a run has a player.
    virtual void Init() {}
    /// What the pickup gives.
    virtual void TriggerHandle() {}

    /// Only the first run counts: a pooled pickup handed out again keeps what `Init` drew.
    void Start() override;

    bool m_hasPlayer = false;
};

/// A pickup worth a bonus drawn once, from `minBonus` (included) to `maxBonus` (excluded), times
/// the level multiplier current when it first ran.
class BonusCollectable : public Collectable {
public:
    int minBonus = 0;
    int maxBonus = 0;
    int Bonus() const { return m_bonus; }

protected:
    void Init() override;

    int m_bonus = 0;
};

/// A coin: its bonus is the number of coins it is worth.
class Coin : public BonusCollectable {
protected:
    void TriggerHandle() override;
};

} // namespace Torvik::Aeloria
