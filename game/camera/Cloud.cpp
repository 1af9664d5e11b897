/*
 * Drifts a cloud sideways and, past the view's edge, reverses it and places it by the camera
 * again. The view size is read once at the start, so a later change does not move the edge.
 */
#include "game/camera/Cloud.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/RandomStream.h"
#include "game/Helper.h"

#include <cmath>

namespace Torvik::Aeloria {

void Cloud::Start() {
    m_dirRate = GetWorld().GetRandom(RandomStream::Scenery).Range(0.0f, 1.0f);
    m_cam = eng::Camera::Main();
    m_camSize = Helper::Get2DCamSize();
    m_isMovingLeft = m_dirRate > 0.5f;
}

void Cloud::Update() {
    m_hozDir = m_isMovingLeft ? -1 : 1;
    eng::Transform& transform = GetTransform();
    transform.Translate({static_cast<float>(m_hozDir) * speed * GetTime().deltaTime, 0.0f});
    // The edge test reads the absolute x: the view is centred on x 0 in this game.
    if (std::abs(transform.Position().x) < m_camSize.x * 0.5f + 1.0f || m_dirSwitched) {
        return;
    }
    // Locked before the move because the new place may itself be past the edge, where the next
    // frame would turn the cloud again.
    m_dirSwitched = true;
    m_isMovingLeft = !m_isMovingLeft;
    const eng::Vec2 camera = m_cam ? m_cam->GetTransform().Position() : eng::Vec2::Zero();
    // `m_hozDir` still holds the old direction here: a cloud that left on the right has 1, so with
    // the camera at x 0 and an offset of 6 it restarts at 6, heading left.
    const auto side = static_cast<float>(m_hozDir);
    transform.SetPosition({camera.x * side + offset.x * side, camera.y + offset.y});
    StartRoutine(UnlockDirection());
}

eng::Routine Cloud::UnlockDirection() {
    co_await eng::WaitSeconds(kSwitchLockSeconds);
    m_dirSwitched = false;
}

} // namespace Torvik::Aeloria
