#include "game/world/HozMovingController.h"

#include "engine/core/World.h"
#include "game/world/WorldTypes.h"

namespace Torvik::Aeloria {

void HozMovingController::OnEnable() {
    const float roll = GetWorld().GetRandom().Value();
    m_canMoveLeft = roll <= 0.5f;
    m_canMoveRight = roll > 0.5f;
    m_canMove = isAutoMove;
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
    // Until the body drives the object, move the transform by one step of that velocity.
    GetTransform().Translate({m_curSpeed * GetTime().deltaTime, 0.0f});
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
