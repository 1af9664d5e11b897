/*
 * Takes y afresh from the followed object but x from its own position, so a nonzero offset.x adds
 * up over frames.
 */
#include "game/camera/FollowCamOffset.h"

#include "engine/core/GameObject.h"

namespace Torvik::Aeloria {

void FollowCamOffset::Update() {
    eng::GameObject* followed = camera.Get();
    if (!followed) {
        return;
    }
    const eng::Vec2 own = GetTransform().Position();
    GetTransform().SetPosition({own.x + offset.x, followed->GetTransform().Position().y + offset.y});
}

} // namespace Torvik::Aeloria
