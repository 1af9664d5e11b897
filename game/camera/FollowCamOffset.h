#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

/// Keeps an object at the camera's height plus an offset, every frame.
class FollowCamOffset : public eng::Component {
public:
    /// x is added to the object's own x every frame; y is the height above the camera.
    eng::Vec2 offset;
    /// The camera followed; the scene's main camera object by default.
    eng::Ref<eng::GameObject> camera;

protected:
    void Update() override;
};

} // namespace Torvik::Aeloria
