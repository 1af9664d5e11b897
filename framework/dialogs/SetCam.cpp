#include "framework/dialogs/SetCam.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Torvik::Veilbox {

void SetCam::OnEnable() {
    // The world outlives its components, so `this` is safe until OnDisable removes the listener.
    m_sceneToken = GetWorld().onSceneLoaded.AddListener([this](const std::string&) { AttachMainCamera(); });
}

void SetCam::OnDisable() {
    GetWorld().onSceneLoaded.RemoveListener(m_sceneToken);
}

void SetCam::AttachMainCamera() {
    if (eng::Canvas* canvas = Owner().GetComponent<eng::Canvas>()) {
        canvas->worldCamera = eng::Camera::Main();
    }
}

} // namespace Torvik::Veilbox
