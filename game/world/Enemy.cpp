/*
 * Keeps an enemy turned the way its mover heads and carries out its defeat. `Die` looks at the run
 * first: a dead player stops everything, while with no run at all the effects, detaching and sound
 * still happen and just the kill report and the score are left out. `AddBonus` draws from the Play
 * random stream even when no run is there to take the score.
 */
#include "game/world/Enemy.h"

#include "engine/core/World.h"
#include "framework/RandomStream.h"
#include "framework/pooling/PoolersManager.h"
#include "game/audio/AudioController.h"
#include "game/world/HozMovingController.h"
#include "game/world/WorldEffects.h"
#include "game/world/WorldRun.h"

namespace Torvik::Aeloria {

void Enemy::Flip() {
    const HozMovingController* mover = hozMovingCtr.Get();
    if (!mover) {
        return;
    }
    eng::Transform& transform = GetTransform();
    const eng::Vec2 scale = transform.LocalScale();
    // An enemy at x scale 1 that heads left goes to -1 and then fails both tests until its heading
    // changes, so it does not flicker.
    if ((mover->CanMoveLeft() && scale.x > 0.0f) || (mover->CanMoveRight() && scale.x < 0.0f)) {
        transform.SetLocalScale({-scale.x, scale.y});
    }
}

void Enemy::Die() {
    WorldRun* run = WorldRun::Current();
    if (run && run->IsPlayerDead()) {
        return;
    }
    if (run) {
        run->ReportEnemyKill();
    }
    if (Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins()) {
        pools->Spawn(Cistern::PoolerTarget::NONE, dieVfxPool, GetTransform().Position());
    }
    if (WorldEffects* effects = WorldEffects::Ins()) {
        effects->Stomped(GetTransform().Position());
    }
    GetTransform().SetParent(nullptr, true);
    Owner().SetActive(false);
    AddBonus();
    if (AudioController* audio = AudioController::Ins()) {
        audio->PlaySound(audio->enemyDead);
    }
}

void Enemy::AddBonus() {
    const int bonus = GetWorld().GetRandom(RandomStream::Play).Range(minBonus, maxBonus);
    if (WorldRun* run = WorldRun::Current()) {
        run->AddScore(bonus * WorldRun::LevelMultiplier());
    }
}

} // namespace Torvik::Aeloria
