/*
 * Draws a pickup's worth once at its start and pays it out in `Trigger`, where the subclass's
 * `TriggerHandle` gives the reward before the effect, the release and the sound.
 */
#include "game/world/Collectable.h"

#include "engine/core/World.h"
#include "framework/RandomStream.h"
#include "framework/pooling/PoolersManager.h"
#include "game/audio/AudioController.h"
#include "game/world/WorldEffects.h"
#include "game/world/WorldRun.h"

namespace Torvik::Aeloria {

void Collectable::Start() {
    const WorldRun* run = WorldRun::Current();
    m_hasPlayer = run && run->HasPlayer();
    // Without a player `Init` is skipped and a bonus stays 0.
    if (m_hasPlayer) {
        Init();
    }
}

void Collectable::Trigger() {
    TriggerHandle();
    if (Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins()) {
        pools->Spawn(Cistern::PoolerTarget::NONE, destroyVfxPb, GetTransform().Position());
    }
    GetTransform().SetParent(nullptr, true);
    // Deactivated, not destroyed, so the object can be used again with its bonus unchanged.
    Owner().SetActive(false);
    if (AudioController* audio = AudioController::Ins()) {
        audio->PlaySound(collisionSfx);
    }
}

void BonusCollectable::Init() {
    // With bonuses 1 to 4 and a multiplier of 3, the worth is 3, 6 or 9.
    m_bonus =
        GetWorld().GetRandom(RandomStream::Play).Range(minBonus, maxBonus) * WorldRun::LevelMultiplier();
}

void Coin::TriggerHandle() {
    if (WorldRun* run = WorldRun::Current()) {
        run->AddCoin(m_bonus);
    }
    if (WorldEffects* effects = WorldEffects::Ins()) {
        effects->CoinTaken(GetTransform().Position(), m_bonus);
    }
}

} // namespace Torvik::Aeloria
