#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerData.h"

namespace Torvik::Aeloria {

/// An on-screen control that is held rather than clicked: `onHeld` is raised with true when a
/// pointer goes down on it and with false when that pointer goes up (or the control is switched
/// off while held, so a steering side never sticks). The UI image on its object makes it hittable.
class HoldButton : public eng::Component, public eng::PointerHandler {
public:
    /// True on press, false on release.
    eng::Event<bool> onHeld;

    bool IsHeld() const { return m_held; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const eng::PointerData& pointer) override;
    void OnPointerUp(const eng::PointerData& pointer) override;

protected:
    void OnDisable() override { SetHeld(false); }

private:
    void SetHeld(bool held);

    bool m_held = false;
};

} // namespace Torvik::Aeloria
