#pragma once

#include "framework/Singleton.h"
#include "game/GameEnums.h"

#include <optional>

namespace Torvik::Aeloria {

/// The steering input of the gameplay scene: whether the user holds left or right. The on-screen
/// controls hold their own state; on desktop builds (the game configuration's `isOnMobile` off)
/// the keyboard's horizontal axis steers as well, and either source holding a side holds it.
class GamepadController : public Singleton<GamepadController> {
public:
    /// Scene setting; the game configuration's switch is the one that decides.
    bool isOnMobile = false;

    /// Left is held on screen, or (desktop builds) on the keyboard.
    bool CanMoveLeft() const { return m_touchLeft || m_keyboardLeft; }
    bool CanMoveRight() const { return m_touchRight || m_keyboardRight; }
    /// The on-screen controls: true while pressed, false on release.
    void SetCanMoveLeft(bool held) { m_touchLeft = held; }
    void SetCanMoveRight(bool held) { m_touchRight = held; }

    /// The sideways speed, units per second, for control type `type`: touch steering gives
    /// −`moveSpeed` while left is held (left wins when both are), +`moveSpeed` while right is,
    /// else 0; tilt steering gives the device's sideways acceleration (standard gravities, right
    /// positive) × `rotCtrSpeed`, relative to the calibrated neutral, with the player's
    /// sensitivity, a dead zone and a cap (`TiltSteering`), except that a desktop's keyboard,
    /// while it holds a side, steers as in touch steering. Nothing for an unknown type: the speed
    /// stays as it is.
    std::optional<float> SideSpeed(MobileControlType type, float moveSpeed, float rotCtrSpeed) const;

protected:
    void Awake() override { MakeSingleton(false); }
    /// Reads the keyboard on desktop builds; on mobile builds (or without a configuration) the
    /// keyboard holds nothing.
    void Update() override;

private:
    bool m_touchLeft = false;
    bool m_touchRight = false;
    bool m_keyboardLeft = false;
    bool m_keyboardRight = false;
};

} // namespace Torvik::Aeloria
