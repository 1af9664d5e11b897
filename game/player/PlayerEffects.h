#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"

namespace eng {
class SpriteRenderer;
}

namespace Torvik::Aeloria {

class Player;

/// The character's feel, for the eye only: its picture (never its body) squashes as it bounces
/// off a platform and stretches while it climbs fast, dust puffs where it bounced, and a trail
/// follows a rocket or spring flight. It watches the player once a frame and changes nothing the
/// rules read. With reduced motion the picture keeps its shape.
class PlayerEffects : public eng::Component {
public:
    /// The share of its height the picture loses at a bounce, and gains at full climbing speed.
    float squash = 0.3f;
    float stretch = 0.16f;
    /// Seconds a squash takes to spring back.
    float squashTime = 0.24f;
    /// Where the feet and a flight's exhaust are, relative to the character's centre; a worn
    /// rocket's two nozzles are at `rocketExhaust` and its mirror image.
    eng::Vec2 feetOffset{0.0f, -0.55f};
    eng::Vec2 exhaustOffset{0.0f, -0.75f};
    eng::Vec2 rocketExhaust{0.45f, -1.0f};
    /// Seconds between two puffs of a flight's trail.
    float trailInterval = 0.025f;

    /// Steps the shape moves in, per unit of squash: each shape is one more size of each of the
    /// character's pictures for the renderer to keep, so they are few and the same at every bounce.
    static constexpr int kShapeSteps = 3;

    /// The drawn picture's scale against its own size: wider and lower in a squash.
    eng::Vec2 DrawnScale() const { return ScaleOf(m_shape); }

protected:
    /// Takes the player and the picture on its object, and the picture's resting size.
    void Start() override;
    void Update() override;

private:
    /// Squash below 0, stretch above, held to the steps.
    static float Quantized(float shape);
    /// Makes every picture of the character's animations at every shape ahead of play.
    void PrepareShapes() const;
    eng::Vec2 ScaleOf(float shape) const;
    void ApplyShape(float shape);
    void WatchBounce(const Player& player);
    void EmitTrail(const Player& player, float deltaTime);

    eng::Ref<Player> m_player;
    eng::Ref<eng::SpriteRenderer> m_sprite;
    eng::Vec2 m_restingSize;
    eng::Tween m_squash;
    float m_shape = 0.0f;
    float m_trailClock = 0.0f;
    PlayerState m_lastState = PlayerState::Idle;
};

} // namespace Torvik::Aeloria
