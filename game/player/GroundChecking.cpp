/*
 * Handles the player's landings: it scores the platform and bounces the player. `Update` arms the
 * collider while the player falls, the collision handler does the landing and then disarms it, and
 * the next fall arms it again. A platform's id goes into the run's landed list, which
 * `DetectPlatformByLine` also fills, so each id pays once.
 */
#include "game/player/GroundChecking.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/trace/Trace.h"
#include "game/player/Player.h"
#include "game/world/Platform.h"
#include "game/world/WorldEffects.h"
#include "game/world/WorldRun.h"

namespace Torvik::Aeloria {

void GroundChecking::Awake() {
    m_collider = Owner().GetComponent<eng::Collider2D>();
    // A platform is landed on only when the feet come down onto it: switched on while rising
    // inside one (a skill's end, a spring's start), they must not stop the climb under it.
    if (eng::Collider2D* collider = m_collider.Get()) {
        collider->SetOneWay(true);
    }
    if (!player) {
        player = Owner().GetComponentInParent<Player>();
    }
}

void GroundChecking::Update() {
    const Player* owner = player.Get();
    eng::Collider2D* collider = m_collider.Get();
    if (!owner || !collider) {
        return;
    }
    // Death is tested first because a dead player may still be falling. While the player is alive
    // and not falling, the collider keeps its state, so `ActiveCol` and `DisableCol` hold until
    // the next fall.
    if (owner->IsDead()) {
        collider->SetEnabled(false);
    } else if (owner->IsFalling()) {
        collider->SetEnabled(true);
    }
}

void GroundChecking::ActiveCol() {
    if (eng::Collider2D* collider = m_collider.Get()) {
        collider->SetEnabled(true);
    }
}

void GroundChecking::DisableCol() {
    if (eng::Collider2D* collider = m_collider.Get()) {
        collider->SetEnabled(false);
    }
}

bool GroundChecking::IsColliderOn() const {
    const eng::Collider2D* collider = m_collider.Get();
    return collider && collider->IsActiveAndEnabled();
}

void GroundChecking::OnCollisionEnter2D(const eng::Collision2D& collision) {
    const Player* owner = player.Get();
    WorldRun* run = WorldRun::Current();
    eng::GameObject* playerObject = run ? run->PlayerObject() : nullptr;
    Player* runPlayer = playerObject ? playerObject->GetComponent<Player>() : nullptr;
    if (!owner || owner->IsDead() || !runPlayer) {
        return;
    }
    eng::GameObject& hit = *collision.gameObject;
    if (hit.CompareTag(ToString(GameTag::Platform))) {
        if (Platform* platform = hit.GetComponent<Platform>()) {
            // Must come before `Jump`, which refuses to start without a landed platform.
            runPlayer->SetPlatformLanded(platform);
            platform->PlatformAction();
            // Read before the id is pushed; afterwards the test would be false for every landing.
            const bool isNew = !run->IsPlatformLanded(platform->Id());
            if (isNew) {
                run->AddScore(platform->ScoreBonus());
                run->PlatformLandedIds().push_back(platform->Id());
            }
            // The trace and the effect need a running game as well as a new platform, although the
            // id is recorded either way.
            const bool scored = isNew && run->RunState() == GameState::Playing;
            eng::Trace::Emit("landing", [&] {
                return eng::Json{{"platformId", platform->Id()}, {"scored", scored}};
            });
            WorldEffects* effects = WorldEffects::Ins();
            if (scored && effects) {
                effects->PlatformScored(platform->GetTransform().Position(), platform->ScoreBonus());
            }
        }
        runPlayer->BackToIdle();
        runPlayer->Jump();
    }
    // Also reached after hitting something that is not a platform, in which case there is no
    // bounce.
    DisableCol();
}

} // namespace Torvik::Aeloria
