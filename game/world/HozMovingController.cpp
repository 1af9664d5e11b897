#include "game/world/HozMovingController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameEnums.h"

namespace Torvik::Aeloria {

void HozMovingController::Awake() {
    if (eng::Rigidbody2D* body = Owner().GetComponent<eng::Rigidbody2D>()) {
        m_rb = *body;
    }
}

void HozMovingController::OnEnable() {
    const float roll = GetWorld().GetRandom().Value();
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
