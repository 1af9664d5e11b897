/*
 * Places a layer at its base height plus a share of the camera's height, then shifts the base when
 * the camera outruns it. A call shifts by at most one picture height, and the shift shows at the
 * next call.
 */
#include "game/camera/ParallaxFollowCam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Torvik::Aeloria {

void ParallaxFollowCam::Start() {
    m_cam = eng::Camera::Main();
    m_startPos = GetTransform().Position().y;
    if (const auto* sprite = Owner().GetComponent<eng::SpriteRenderer>()) {
        m_length = sprite->Bounds().height;
    }
}

void ParallaxFollowCam::FixedUpdate() {
    if (const eng::Camera* camera = m_cam.Get()) {
        Follow(camera->GetTransform().Position().y);
    }
}

void ParallaxFollowCam::Follow(float cameraY) {
    eng::Transform& transform = GetTransform();
    transform.SetPosition({transform.Position().x, m_startPos + cameraY * parallaxEffect});
    // How far the camera has moved relative to the layer.
    const float travelled = cameraY * (1.0f - parallaxEffect);
    // With effect 0.5, base 0 and a picture 20 high, the base moves to 20 once the camera passes
    // 40.
    if (travelled > m_startPos + m_length) {
        m_startPos += m_length;
    } else if (travelled < m_startPos - m_length) {
        m_startPos -= m_length;
    }
}

} // namespace Torvik::Aeloria
