#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider2D;
class GameObject;
class Rigidbody2D;
} // namespace eng

namespace Torvik::Aeloria {

/// Runs its object sideways between the two screen-edge areas tagged `LeftCorner` and
/// `RightCorner`. Shared by moving platforms and walking enemies.
///
/// A moving platform drives the velocity of its own kinematic body, so Box2D carries what stands
/// on it. A walker without a body of its own (an enemy riding its platform's body) steps its
/// position instead, by the same velocity, and turns at the ends of the platform it stands on
/// rather than walking off into the air.
class HozMovingController : public eng::Component {
public:
    /// Sideways speed in world units per second.
    float moveSpeed = 1.0f;
    /// Starts moving by itself each time it is enabled.
    bool isAutoMove = false;

    bool CanMoveLeft() const { return m_canMoveLeft; }
    bool CanMoveRight() const { return m_canMoveRight; }
    bool CanMove() const { return m_canMove; }
    void SetCanMove(bool canMove) { m_canMove = canMove; }
    /// The signed horizontal velocity last applied, in units per second.
    float CurSpeed() const { return m_curSpeed; }

    /// A trigger contact with `other` began: a corner area turns a moving object around; anything
    /// else, or any contact while still, changes nothing. The new heading applies from the next step.
    void TurnAt(const eng::GameObject& other);

protected:
    void Awake() override;
    /// Rolls a heading (left for a roll up to 0.5) and starts or stays still per `isAutoMove`.
    /// A pooled mover handed out again starts from rest, whatever its body kept.
    void OnEnable() override;
    /// Drives the body sideways; its vertical velocity is held at 0.
    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    /// Keeps a walker on the solid slab of the nearest object above it, turning at its ends.
    void KeepOnGround();
    const eng::Collider2D* FindGround() const;

    eng::Ref<eng::Rigidbody2D> m_rb;
    bool m_canMoveLeft = false;
    bool m_canMoveRight = false;
    bool m_canMove = false;
    float m_curSpeed = 0.0f;
};

} // namespace Torvik::Aeloria
