/*
 * Probes for one collider at this object's position each physics step and acts on its tag.
 * Something tagged as an enemy goes through `Stomp`, which may break it, defeat it or kill the
 * player; a bouncer has its skill triggered.
 */
#include "game/player/HitBox.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/GroundChecking.h"
#include "game/player/Player.h"
#include "game/player/PlayerSkill.h"
#include "game/world/Breakable.h"
#include "game/world/Enemy.h"

namespace Torvik::Aeloria {

void HitBox::Awake() {
    if (!player) {
        player = Owner().GetComponentInParent<Player>();
    }
    if (!groundChecking && player) {
        groundChecking = player->groundChecking;
    }
}

void HitBox::FixedUpdate() {
    Player* owner = player.Get();
    const eng::PhysicsWorld* physics = GetWorld().FindService<eng::PhysicsWorld>();
    if (!owner || owner->IsDead() || !physics) {
        return;
    }
    eng::Collider2D* found = physics->OverlapCircle(GetTransform().Position(), checkingRadius, checkingLayer);
    if (!found || !owner->IsFalling()) {
        return;
    }
    eng::GameObject& object = found->Owner();
    if (object.CompareTag(ToString(GameTag::Enemy))) {
        Stomp(object, *owner);
    } else if (object.CompareTag(ToString(GameTag::Bouncer))) {
        if (PlayerSkill* skill = object.GetComponent<PlayerSkill>()) {
            // Set before `Trigger`, so the right animation is in place once the skill enters
            // `InSkill`.
            owner->SetSkillAmin(skill->skillAnim);
            skill->Trigger();
        }
    }
}

void HitBox::Stomp(eng::GameObject& found, Player& owner) {
    // Tested before `Enemy`, so an object with both components breaks and bounces the player.
    if (Breakable* obstacle = found.GetComponent<Breakable>()) {
        if (GroundChecking* feet = groundChecking.Get()) {
            feet->DisableCol();
        }
        obstacle->Break();
        owner.BackToIdle();
        // The body is falling here, which satisfies the check in `Jump` against a rising body; the
        // other conditions of `Jump` still apply.
        owner.Jump();
        return;
    }
    Enemy* enemy = found.GetComponent<Enemy>();
    if (!enemy) {
        return;
    }
    if (enemy->type != GameObjectType::None) {
        enemy->Die();
    } else {
        owner.Die("enemy");
    }
}

} // namespace Torvik::Aeloria
