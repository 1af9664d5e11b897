#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Transform;
class GameObject;
} // namespace eng

namespace Torvik::Aeloria {

/// Moves the camera rig after its target, every physics step, and never down.
class CameraFollow : public eng::Component {
public:
    /// The scene's camera rig, registered when it is created.
    static CameraFollow* Ins() { return s_ins.Get(); }

    /// What the camera follows (the player), or none.
    eng::Ref<eng::GameObject> target;
    /// x: the camera's horizontal position; y: its height above the target.
    eng::Vec2 offset{0.0f, 2.0f};
    /// Catch-up speed per second; authored between 1 and 10.
    float smoothFactor = 5.0f;

    /// One catch-up step of `stepSeconds` toward the target.
    void Follow(float stepSeconds);

protected:
    void Awake() override { s_ins = this; }
    void FixedUpdate() override;

private:
    inline static eng::Ref<CameraFollow> s_ins;
};

} // namespace Torvik::Aeloria
