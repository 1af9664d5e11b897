#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

/// Shakes the camera node around its resting place; the player's death starts it. A stomp gives
/// it a short kick of its own. With reduced motion the node stays at rest, while the shake's time
/// runs as usual. The offsets come from a random source of its own: drawing only, so the game's
/// draws stay the same whether it shakes or not.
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

    /// A short shake of `duration` seconds whose radius, `amount` world units, dies away; it
    /// leaves the death shake's settings alone, and a death shake covers it.
    void Kick(float duration, float amount);

    bool IsShaking() const { return m_canShake; }
    bool IsKicking() const { return m_kickLeft > 0.0f; }
    eng::Vec2 OriginalPos() const { return m_originalPos; }

protected:
    void Awake() override { s_ins = this; }
    void OnEnable() override;
    void Update() override;

private:
    eng::Transform& Node() const;
    /// Puts the node at a random point within `radius` of its resting place (at rest with reduced
    /// motion).
    void ShowOffset(float radius);

    bool m_canShake = false;
    eng::Vec2 m_originalPos;
    float m_kickLeft = 0.0f;
    float m_kickDuration = 0.0f;
    float m_kickAmount = 0.0f;
    eng::Random m_random{0xC0FFEEu};
    inline static eng::Ref<CamShake> s_ins;
};

} // namespace Torvik::Aeloria
