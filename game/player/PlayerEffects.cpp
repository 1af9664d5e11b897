#include "game/player/PlayerEffects.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ReducedMotion.h"
#include "game/player/Player.h"
#include "game/world/WorldEffects.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Aeloria {
namespace {

/// A stretch never goes further than this share of the squash's steps.
constexpr float kMostStretch = 2.0f / PlayerEffects::kShapeSteps;
/// Rising slower than this, units per second, a flight leaves no trail.
constexpr float kTrailSpeed = 1.0f;

} // namespace

void PlayerEffects::Start() {
    m_player = Owner().GetComponent<Player>();
    m_sprite = Owner().GetComponent<eng::SpriteRenderer>();
    if (const eng::SpriteRenderer* sprite = m_sprite.Get()) {
        m_restingSize = sprite->Size();
        PrepareShapes();
    }
    if (const Player* player = m_player.Get()) {
        m_lastState = player->State();
    }
}

void PlayerEffects::PrepareShapes() const {
    // Made as the run loads, so that the first bounce and the first fall draw what is made.
    eng::Renderer* renderer = GetWorld().FindService<eng::Renderer>();
    const eng::Animator* animator = Owner().GetComponent<eng::Animator>();
    if (!renderer || !animator || ReducedMotion::IsOn()) {
        return;
    }
    constexpr std::uint64_t kHeldFrames = 60 * 60;
    const int mostStretch = static_cast<int>(std::lround(kMostStretch * kShapeSteps));
    for (const eng::AnimationClip* clip : animator->Clips()) {
        for (const std::string& frame : clip->frames) {
            for (int step = -kShapeSteps; step <= mostStretch; ++step) {
                const eng::Vec2 scale = ScaleOf(static_cast<float>(step) / kShapeSteps);
                const eng::Vec2 size{m_restingSize.x * scale.x, m_restingSize.y * scale.y};
                renderer->PrepareSpriteSizes(frame, size, size, kHeldFrames);
            }
        }
    }
}

void PlayerEffects::Update() {
    const Player* player = m_player.Get();
    if (!player) {
        return;
    }
    const float deltaTime = GetTime().deltaTime;
    m_squash.Advance(deltaTime);
    // After the advance, so a bounce shows its full squash in its own frame.
    WatchBounce(*player);
    EmitTrail(*player, deltaTime);

    float shape = m_squash.Value();
    const eng::Rigidbody2D* body = player->Rb();
    if (body && player->jumpForce > 0.0f && !player->IsDead()) {
        // Stretched while climbing fast, back to its shape as the climb slows at the top. The body
        // climbs at full speed from the bounce on, so the stretch grows in as the squash springs back.
        const float climb = std::clamp(body->Velocity().y / player->jumpForce, 0.0f, 1.0f);
        shape += climb * (stretch / std::max(squash, 1e-3f)) * m_squash.Progress();
    }
    const bool still = ReducedMotion::IsOn() || player->IsDead();
    ApplyShape(still ? 0.0f : std::min(Quantized(shape), kMostStretch));
}

void PlayerEffects::WatchBounce(const Player& player) {
    const PlayerState state = player.State();
    const bool bounced = state == PlayerState::Jump && m_lastState != PlayerState::Jump;
    m_lastState = state;
    if (!bounced) {
        return;
    }
    // Springs back from flat with a little overshoot into the stretch.
    m_squash.Start(-1.0f, 0.0f, squashTime, eng::Ease::OutBack);
    if (WorldEffects* effects = WorldEffects::Ins()) {
        effects->Landed(GetTransform().Position() + feetOffset);
    }
}

void PlayerEffects::EmitTrail(const Player& player, float deltaTime) {
    const eng::Rigidbody2D* body = player.Rb();
    // The flight, not the state: a spring launched while falling reads as `Fall` meanwhile.
    const bool flying =
        player.IsSkillActived() && !player.IsDead() && body && body->Velocity().y > kTrailSpeed;
    WorldEffects* effects = WorldEffects::Ins();
    if (!flying || !effects) {
        m_trailClock = 0.0f;
        return;
    }
    m_trailClock -= deltaTime;
    if (m_trailClock > 0.0f) {
        return;
    }
    // A calmer trail with reduced motion: half as many puffs.
    m_trailClock += trailInterval * (ReducedMotion::IsOn() ? 2.0f : 1.0f);
    m_trailClock = std::max(m_trailClock, 0.0f);
    const eng::Vec2 centre = GetTransform().Position();
    const eng::GameObject* rocket = player.rocketSp.Get();
    if (rocket && rocket->ActiveSelf()) {
        effects->TrailPuff(centre + rocketExhaust);
        effects->TrailPuff(centre + eng::Vec2{-rocketExhaust.x, rocketExhaust.y});
    } else {
        effects->TrailPuff(centre + exhaustOffset);
    }
}

float PlayerEffects::Quantized(float shape) {
    return std::round(shape * kShapeSteps) / kShapeSteps;
}

eng::Vec2 PlayerEffects::ScaleOf(float shape) const {
    // Wider as it gets lower, so it keeps about its bulk.
    const float height = 1.0f + shape * squash;
    const float width = 1.0f - shape * squash * 0.7f;
    return {width, height};
}

void PlayerEffects::ApplyShape(float shape) {
    eng::SpriteRenderer* sprite = m_sprite.Get();
    if (!sprite || shape == m_shape) {
        return;
    }
    m_shape = shape;
    const eng::Vec2 scale = ScaleOf(shape);
    sprite->SetSize({m_restingSize.x * scale.x, m_restingSize.y * scale.y});
}

} // namespace Torvik::Aeloria
