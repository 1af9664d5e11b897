#include "game/camera/CamShake.h"

#include "engine/core/World.h"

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

void CamShake::Update() {
    if (!m_canShake) {
        return;
    }
    if (shakeDuration > 0.0f) {
        Node().SetLocalPosition(m_originalPos + RandomInsideUnitSphere(GetWorld().GetRandom()) * shakeAmount);
        shakeDuration -= GetTime().deltaTime * decreaseFactor;
    } else {
        shakeDuration = 0.0f;
        Node().SetLocalPosition(m_originalPos);
        m_canShake = false;
    }
}

} // namespace Torvik::Aeloria
