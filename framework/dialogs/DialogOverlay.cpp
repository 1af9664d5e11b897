/*
 * Keeps a backdrop image in step with the dialog manager's open and close events and clears it on
 * each scene load. Every change goes through SetDimming, so the flag and the image are switched
 * together. The manager's tokens last from Start to OnDestroy, while the scene token lasts from
 * OnEnable to OnDisable.
 */
#include "framework/dialogs/DialogOverlay.h"

#include "engine/core/World.h"
#include "engine/ui/UIImage.h"
#include "framework/dialogs/DialogDB.h"

namespace Torvik::Veilbox {

void DialogOverlay::Awake() {
    overlay = Owner().GetComponent<eng::UIImage>();
    SetDimming(false);
}

void DialogOverlay::Start() {
    DialogDB* manager = DialogDB::Ins();
    if (!manager) {
        return;
    }
    // Kept so that OnDestroy removes the tokens from the very manager that issued them; without a
    // manager it stays empty and OnDestroy removes nothing.
    m_manager = manager;
    const eng::Ref<DialogOverlay> self(this);
    m_openedToken = manager->onDialogsOpened.AddListener([self] {
        if (DialogOverlay* overlay = self.Get()) {
            overlay->SetDimming(true);
        }
    });
    m_closedToken = manager->onDialogsClosed.AddListener([self] {
        if (DialogOverlay* overlay = self.Get()) {
            overlay->SetDimming(false);
        }
    });
}

void DialogOverlay::OnEnable() {
    // The world outlives its components, so `this` is safe until OnDisable removes the listener.
    m_sceneToken = GetWorld().onSceneLoaded.AddListener([this](const std::string&) { OnSceneLoaded(); });
}

void DialogOverlay::OnDisable() {
    GetWorld().onSceneLoaded.RemoveListener(m_sceneToken);
}

void DialogOverlay::OnDestroy() {
    if (DialogDB* manager = m_manager.Get()) {
        manager->onDialogsOpened.RemoveListener(m_openedToken);
        manager->onDialogsClosed.RemoveListener(m_closedToken);
    }
}

void DialogOverlay::OnSceneLoaded() {
    SetDimming(false);
    if (DialogDB* manager = DialogDB::Ins()) {
        manager->ForgetAll();
    }
}

void DialogOverlay::SetDimming(bool on) {
    m_dimming = on;
    if (eng::UIImage* image = overlay.Get()) {
        image->SetEnabled(on);
    }
}

} // namespace Torvik::Veilbox
