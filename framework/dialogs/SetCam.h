#pragma once

#include "engine/core/Event.h"
#include "framework/Singleton.h"

#include <string>

namespace Torvik::Veilbox {

/// Carries a camera-space UI layer that lives across scene loads; after every load it gives the
/// layer the new scene's main camera. One for the whole application.
class SetCam : public Singleton<SetCam> {
protected:
    /// Scene loads are followed while the object is enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void AttachMainCamera();

    eng::Event<const std::string&>::Token m_sceneToken = 0;
};

} // namespace Torvik::Veilbox
