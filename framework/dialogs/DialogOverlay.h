#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class UIImage;
}

namespace Torvik::Veilbox {

class DialogDB;

/// The full-screen dimming backdrop behind dialogs: on while a dialog is open, off when the
/// front dialog closes. On every scene load it switches off and makes the manager forget the
/// dialogs of the old scene, which are gone by then. Lives beside `DialogDB`.
class DialogOverlay : public eng::Component {
public:
    /// The dimming image on this object, looked up when the object is created.
    eng::Ref<eng::UIImage> overlay;

    /// Whether the backdrop is switched on.
    bool IsDimming() const { return m_dimming; }

protected:
    /// Looks up the dimming image and switches it off until a dialog opens.
    void Awake() override;
    /// Subscribes to the manager's open and close events.
    void Start() override;
    /// Scene loads are followed while the object is enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetDimming(bool on);
    void OnSceneLoaded();

    eng::Ref<DialogDB> m_manager;
    eng::Event<>::Token m_openedToken = 0;
    eng::Event<>::Token m_closedToken = 0;
    eng::Event<const std::string&>::Token m_sceneToken = 0;
    bool m_dimming = false;
};

} // namespace Torvik::Veilbox
