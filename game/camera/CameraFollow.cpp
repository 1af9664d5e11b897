/*
 * Eases the rig toward a point above its target, covering a share of the remaining gap per physics
 * step.
 */
#include "game/camera/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Torvik::Aeloria {

void CameraFollow::FixedUpdate() {
    Follow(GetTime().deltaTime);
}

void CameraFollow::Follow(float stepSeconds) {
    eng::GameObject* followed = target.Get();
    if (!followed) {
        return;
    }
    eng::Transform& rig = GetTransform();
    const eng::Vec2 current = rig.Position();
    const float targetY = followed->GetTransform().Position().y;
    if (targetY < current.y) {
        return; // the view only ever climbs
    }
    const eng::Vec2 desired{offset.x, targetY + offset.y};
    // Factor 5 with a 0.02 s step closes a tenth of the gap; the clamp keeps a long step from
    // overshooting.
    const float t = std::clamp(smoothFactor * stepSeconds, 0.0f, 1.0f);
    const eng::Vec2 next = eng::Lerp(current, desired, t);
    rig.SetPosition({std::max(next.x, 0.0f), std::max(next.y, 0.0f)});
}

} // namespace Torvik::Aeloria
