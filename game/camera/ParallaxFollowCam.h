#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}

namespace Torvik::Aeloria {

/// A background layer that follows a share of the camera's climb and, once the camera has
/// climbed (or dropped) a whole picture height past it, moves its base by that height, so a
/// picture stacked two or more times never runs out.
class ParallaxFollowCam : public eng::Component {
public:
    /// Share of the camera's climb the layer follows: 1 moves with the camera, 0 stays put.
    float parallaxEffect = 0.5f;

    /// Height of the layer's picture, world units (measured when the layer first runs).
    float Length() const { return m_length; }
    /// The layer's current base height, world units.
    float StartPos() const { return m_startPos; }

    /// One physics step's move for a camera at height `cameraY`.
    void Follow(float cameraY);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float m_length = 0.0f;
    float m_startPos = 0.0f;
    eng::Ref<eng::Camera> m_cam;
};

} // namespace Torvik::Aeloria
