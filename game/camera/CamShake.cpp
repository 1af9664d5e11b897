/*
 * Each frame puts the camera node at a random offset from a recorded rest position while a shake
 * or a kick runs. Both end by writing that position back, and each offset starts from it, so
 * offsets don't add up. The rest position is taken on enabling, so that has to come before a
 * trigger. A running shake returns early from the update, which holds the kick's countdown until
 * the shake ends.
 */
#include "game/camera/CamShake.h"

#include "engine/core/World.h"
#include "game/data/ReducedMotion.h"

#include <algorithm>

namespace Torvik::Aeloria {
namespace {

// A uniform point inside the unit sphere, seen from the front: the depth is drawn too so the
// spread matches a 3D shake, then dropped.
eng::Vec2 RandomInsideUnitSphere(eng::Random& random) {
    while (true) {
        const float x = random.Range(-1.0f, 1.0f);
        const float y = random.Range(-1.0f, 1.0f);
        const float z = random.Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) {
            return {x, y};
        }
    }
}

} // namespace

eng::Transform& CamShake::Node() const {
    eng::GameObject* node = camTransform.Get();
    return node ? node->GetTransform() : GetTransform();
}

void CamShake::OnEnable() {
    m_originalPos = Node().LocalPosition();
}

// Switching on keeps `shakeDuration` as it stands: after a shake has run out it is 0, and the next
// update ends the new one at once.
void CamShake::ShakeTrigger(bool isTrigger) {
    m_canShake = isTrigger;
    Node().SetLocalPosition(m_originalPos);
}

void CamShake::ShakeTrigger(float duration, float amount, float decrease) {
    shakeDuration = duration;
    shakeAmount = amount;
    decreaseFactor = decrease;
    m_canShake = true;
}

void CamShake::Kick(float duration, float amount) {
    m_kickDuration = std::max(duration, 0.0f);
    m_kickLeft = m_kickDuration;
    m_kickAmount = amount;
}

void CamShake::Update() {
    const float deltaTime = GetTime().deltaTime;
    if (m_canShake) {
        if (shakeDuration > 0.0f) {
            ShowOffset(shakeAmount);
            shakeDuration -= deltaTime * decreaseFactor;
        } else {
            shakeDuration = 0.0f;
            Node().SetLocalPosition(m_originalPos);
            m_canShake = false;
        }
        return;
    }
    if (m_kickLeft <= 0.0f) {
        return;
    }
    m_kickLeft -= deltaTime;
    if (m_kickLeft > 0.0f) {
        // Time left above 0 means the duration is too, so the division holds. A 0.2 s kick of 0.3
        // has radius 0.15 with 0.1 s left.
        ShowOffset(m_kickAmount * m_kickLeft / m_kickDuration);
    } else {
        Node().SetLocalPosition(m_originalPos);
    }
}

void CamShake::ShowOffset(float radius) {
    const eng::Vec2 offset =
        ReducedMotion::IsOn() ? eng::Vec2::Zero() : RandomInsideUnitSphere(m_random) * radius;
    Node().SetLocalPosition(m_originalPos + offset);
}

} // namespace Torvik::Aeloria
