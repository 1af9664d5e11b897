#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}

namespace Torvik::Aeloria {

/// A cloud drifting sideways across the view. Once it is beyond the view's edge it turns round
/// and comes back in from that edge, put back beside the camera at the camera's height plus
/// `offset.y`; for 5 s after that it does not turn again, so it can drift back into view.
class Cloud : public eng::Component {
public:
    /// Seconds after a turn during which the cloud does not turn again.
    static constexpr float kSwitchLockSeconds = 5.0f;

    /// Where the cloud re-enters: x from the camera's x (mirrored by direction), y above the
    /// camera, world units.
    eng::Vec2 offset{6.0f, 4.0f};
    /// Sideways speed, world units per second.
    float speed = 0.6f;

    bool IsMovingLeft() const { return m_isMovingLeft; }
    /// Overrides the direction the first roll chose (legal once the cloud has run).
    void SetMovingLeft(bool movingLeft) { m_isMovingLeft = movingLeft; }
    bool DirectionLocked() const { return m_dirSwitched; }

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine UnlockDirection();

    eng::Ref<eng::Camera> m_cam;
    float m_dirRate = 0.0f;
    bool m_isMovingLeft = false;
    eng::Vec2 m_camSize;
    bool m_dirSwitched = false;
    int m_hozDir = 1;
};

} // namespace Torvik::Aeloria
