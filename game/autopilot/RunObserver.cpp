/*
 * Flattens the running scene into the plain numbers the steering judgement works on, so that
 * judgement never touches the world. Look first reads the character's motion and limits, then
 * walks the scene's components: platforms become top edges, and enemies and traps become hazard
 * extents. Slab and IsHazard decide which objects count.
 */
#include "game/autopilot/RunObserver.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameEnums.h"
#include "game/GameLayers.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffects.h"
#include "game/player/PlayerTuning.h"
#include "game/run/GameManager.h"
#include "game/world/Enemy.h"
#include "game/world/Platform.h"

namespace Torvik::Aeloria {
namespace {

/// The solid slab of a platform object (its first collider that is not a trigger).
const eng::Collider2D* Slab(const eng::GameObject& object) {
    // The walk visits each collider, so the null test is what keeps the first match. Null comes
    // back when all are triggers, and Look then leaves the platform out.
    const eng::Collider2D* slab = nullptr;
    object.ForEachComponent<eng::Collider2D>([&](const eng::Collider2D& collider) {
        if (!slab && !collider.IsTrigger()) {
            slab = &collider;
        }
    });
    return slab;
}

bool IsHazard(const eng::GameObject& object) {
    if (object.CompareTag(ToString(GameTag::Trap))) {
        return true;
    }
    // An enemy counts only with the Enemy tag and type None; the Trap tag above is enough by
    // itself.
    const Enemy* enemy = object.GetComponent<Enemy>();
    return enemy && object.CompareTag(ToString(GameTag::Enemy)) && enemy->type == GameObjectType::None;
}

} // namespace

bool RunObserver::Look(const eng::World& world, const GameManager& run, AutopilotView& view) {
    const Player* player = run.GetPlayer();
    // Must stay ahead of the first write to `view`, which callers keep between frames.
    if (!player || player->IsDead() || !player->Rb()) {
        return false;
    }
    view.platforms.clear();
    view.hazards.clear();
    const eng::Vec2 position = player->GetTransform().Position();
    // The character's template places its feet, and tells its effects where they are.
    const PlayerEffects* effects = player->Owner().GetComponent<PlayerEffects>();
    // Without PlayerEffects the feet are taken to be at the character's own position.
    view.feet = position + (effects ? effects->feetOffset : eng::Vec2{});
    view.velocity = player->Rb()->Velocity();
    view.gravity = PlayerTuning::kWorldGravity * player->Rb()->GravityScale();
    view.moveSpeed = player->moveSpeed;
    // Peak height of a launch at speed v is v² / 2g: a jump force of 10 under gravity 20 gives 100
    // / 40 = 2.5 units. Aim returns before using this when gravity is not positive.
    view.bounceHeight = player->jumpForce * player->jumpForce / (2.0f * view.gravity);
    view.limitX = player->MovingLimitX() - Player::kEdgeMargin;

    world.ForEachComponent<Platform>([&](const Platform& platform) {
        const eng::GameObject& object = platform.Owner();
        const eng::Collider2D* slab = Slab(object);
        if (object.Layer() != GameLayers::kPlatform || !slab || !slab->IsActiveAndEnabled()) {
            return;
        }
        const eng::Rect box = slab->Bounds();
        // The box's y is its bottom edge, so a box at y 2 with height 0.5 has its landing surface
        // at 2.5.
        view.platforms.push_back({box.x, box.x + box.width, box.y + box.height});
    });
    world.ForEachComponent<Enemy>([&](const Enemy& enemy) {
        if (!IsHazard(enemy.Owner())) {
            return;
        }
        // Each collider becomes a hazard of its own, triggers included, unlike in Slab.
        enemy.Owner().ForEachComponent<eng::Collider2D>([&](const eng::Collider2D& collider) {
            const eng::Rect box = collider.Bounds();
            view.hazards.push_back({box.x, box.x + box.width, box.y});
        });
    });
    // Catches item-layer traps that carry no Enemy component. One that has both is listed twice,
    // which changes nothing: cutting the same stretch out of a surface again removes no more.
    world.ForEachComponent<eng::Collider2D>([&](const eng::Collider2D& collider) {
        const eng::GameObject& object = collider.Owner();
        if (object.Layer() == GameLayers::kItem && object.CompareTag(ToString(GameTag::Trap))) {
            const eng::Rect box = collider.Bounds();
            view.hazards.push_back({box.x, box.x + box.width, box.y});
        }
    });
    return true;
}

} // namespace Torvik::Aeloria
