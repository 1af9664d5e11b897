/*
 * Pointer presses and releases both pass through SetHeld, which stores the state and raises onHeld
 * only on a change.
 */
#include "game/ui/HoldButton.h"

namespace Torvik::Aeloria {

void HoldButton::OnPointerDown(const eng::PointerData&) {
    SetHeld(true);
}

void HoldButton::OnPointerUp(const eng::PointerData&) {
    SetHeld(false);
}

void HoldButton::SetHeld(bool held) {
    if (held == m_held) {
        return;
    }
    m_held = held;
    onHeld.Invoke(held);
}

} // namespace Torvik::Aeloria
