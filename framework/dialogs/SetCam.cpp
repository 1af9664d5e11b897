#include "framework/dialogs/SetCam.h"

#include "engine/core/World.h"

namespace Torvik::Veilbox {

void SetCam::OnEnable() {
    // The world outlives its components, so `this` is safe until OnDisable removes the listener.
    m_sceneToken = GetWorld().onSceneLoaded.AddListener([this](const std::string&) { AttachMainCamera(); });
}

void SetCam::OnDisable() {
    GetWorld().onSceneLoaded.RemoveListener(m_sceneToken);
}

void SetCam::AttachMainCamera() {
    // Gives this object's UI layer the new scene's main camera once the engine has UI layers and
    // cameras.
}

} // namespace Torvik::Veilbox
