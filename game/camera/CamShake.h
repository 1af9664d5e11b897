#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

/// Shakes the camera node around its resting place; the player's death starts it.
class CamShake : public eng::Component {
public:
    static CamShake* ins() { return s_ins.Get(); }

    /// The node that is shaken, moved in its parent's space; its own object when unset.
    eng::Ref<eng::GameObject> camTransform;
    /// Remaining shake time, seconds; the authored value is the shake on death.
    float shakeDuration = 0.5f;
    /// Radius of the random offset, world units.
    float shakeAmount = 0.7f;
    /// How fast `shakeDuration` runs down.
    float decreaseFactor = 1.0f;

    /// Switches shaking on or off and puts the node back where it rests.
    void ShakeTrigger(bool isTrigger);
    /// Starts a shake of `duration` seconds with radius `amount`.
    void ShakeTrigger(float duration, float amount, float decrease);

    bool IsShaking() const { return m_canShake; }
    eng::Vec2 OriginalPos() const { return m_originalPos; }

protected:
    void Awake() override { s_ins = this; }
    void OnEnable() override;
    void Update() override;

private:
    eng::Transform& Node() const;

    bool m_canShake = false;
    eng::Vec2 m_originalPos;
    inline static eng::Ref<CamShake> s_ins;
};

} // namespace Torvik::Aeloria
