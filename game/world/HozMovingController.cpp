/*
 * Moves its object sideways in fixed steps, with the heading held in two flags that `OnEnable` and
 * each turn set as a pair, one true and one false. With a rigidbody found in `Awake`, a step sets
 * its velocity; without one, it moves the transform and `KeepOnGround` corrects the result.
 * `TurnAt` changes only the flags, which `FixedUpdate` reads.
 */
#include "game/world/HozMovingController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/RandomStream.h"
#include "game/GameEnums.h"

namespace Torvik::Aeloria {

void HozMovingController::Awake() {
    if (eng::Rigidbody2D* body = Owner().GetComponent<eng::Rigidbody2D>()) {
        m_rb = *body;
    }
}

void HozMovingController::OnEnable() {
    // Rolled even when `isAutoMove` is off, so each enabling takes one value from the Layout
    // stream.
    const float roll = GetWorld().GetRandom(RandomStream::Layout).Value();
    m_canMoveLeft = roll <= 0.5f;
    m_canMoveRight = roll > 0.5f;
    m_canMove = isAutoMove;
    m_curSpeed = 0.0f;
    if (eng::Rigidbody2D* body = m_rb.Get()) {
        body->SetVelocity({});
    }
}

void HozMovingController::FixedUpdate() {
    if (!m_canMove) {
        return;
    }
    if (m_canMoveLeft) {
        m_curSpeed = -moveSpeed;
    } else if (m_canMoveRight) {
        m_curSpeed = moveSpeed;
    }
    if (eng::Rigidbody2D* body = m_rb.Get()) {
        body->SetVelocity({m_curSpeed, 0.0f});
    } else {
        GetTransform().Translate({m_curSpeed * GetTime().deltaTime, 0.0f});
        KeepOnGround();
    }
}

const eng::Collider2D* HozMovingController::FindGround() const {
    // Starts at the parent, so the walker's own collider is never taken for its ground.
    for (const eng::Transform* at = GetTransform().Parent(); at; at = at->Parent()) {
        if (const auto* slab = at->Owner().GetComponent<eng::Collider2D>(); slab && !slab->IsTrigger()) {
            // The nearest solid collider settles the search even when disabled: the walker then
            // has no ground and is not held back, rather than being kept to a slab further up.
            return slab->IsActiveAndEnabled() ? slab : nullptr;
        }
    }
    return nullptr;
}

void HozMovingController::KeepOnGround() {
    const eng::Collider2D* ground = FindGround();
    if (!ground) {
        return;
    }
    const eng::Rect slab = ground->Bounds();
    const eng::Collider2D* own = Owner().GetComponent<eng::Collider2D>();
    const float halfWidth = own ? own->Bounds().width * 0.5f : 0.0f;
    // The limits are for the walker's centre. A slab from x 2 to 6 and a walker 1 wide give 2.5 to
    // 5.5; without an own collider the centre may reach the very ends.
    const float left = slab.x + halfWidth;
    const float right = slab.x + slab.width - halfWidth;
    if (left > right) {
        return; // wider than its slab: nowhere to walk
    }
    eng::Transform& transform = GetTransform();
    const eng::Vec2 position = transform.Position();
    if (position.x < left) {
        transform.SetPosition({left, position.y});
        m_canMoveLeft = false;
        m_canMoveRight = true;
    } else if (position.x > right) {
        transform.SetPosition({right, position.y});
        m_canMoveLeft = true;
        m_canMoveRight = false;
    }
}

void HozMovingController::OnTriggerEnter2D(eng::Collider2D& other) {
    TurnAt(other.Owner());
}

void HozMovingController::TurnAt(const eng::GameObject& other) {
    if (!m_canMove) {
        return;
    }
    if (other.CompareTag(ToString(GameTag::LeftCorner))) {
        m_canMoveLeft = false;
        m_canMoveRight = true;
    } else if (other.CompareTag(ToString(GameTag::RightCorner))) {
        m_canMoveLeft = true;
        m_canMoveRight = false;
    }
}

} // namespace Torvik::Aeloria
