#pragma once

#include "framework/Singleton.h"
#include "game/GameEnums.h"

#include <optional>

namespace Torvik::Aeloria {

/// The steering input of the gameplay scene. The on-screen controls report their presses here;
/// on desktop builds (the game configuration's `isOnMobile` off) the keyboard's horizontal axis
/// steers as well, and while a key holds a side it steers that way whatever mode is chosen.
/// Every press is kept for every mode, so a mode changed mid-run steers from what was pressed.
class GamepadController : public Singleton<GamepadController> {
public:
    /// What a physics step knows when it asks for the sideways speed.
    struct SteerContext {
        /// The touch steering's speed and the factor from tilt to speed (`Player`'s settings).
        float moveSpeed = 0.0f;
        float rotCtrSpeed = 0.0f;
        /// The character's x and how far either side of the middle it may go, world units.
        float x = 0.0f;
        float limitX = 0.0f;
    };

    /// Scene setting; the game configuration's switch is the one that decides.
    bool isOnMobile = false;

    /// Left is held on screen, or (desktop builds) on the keyboard.
    bool CanMoveLeft() const { return m_touchLeft || m_keyboardLeft; }
    bool CanMoveRight() const { return m_touchRight || m_keyboardRight; }
    /// The on-screen controls: true while pressed, false on release.
    void SetCanMoveLeft(bool held) { PressSide(true, held); }
    void SetCanMoveRight(bool held) { PressSide(false, held); }
    /// A side control went down (`pressed`) or up. A press also toggles the hold-free steering:
    /// that side's way, or still when that way was already chosen.
    void PressSide(bool left, bool pressed);
    /// The one-switch control was tapped: the drift reverses (from still, it goes right).
    void Switch();
    /// The hold-free and one-switch directions: −1 left, 0 still, 1 right.
    int TapDirection() const { return m_tapDirection; }
    int SwitchDirection() const { return m_switchDirection; }

    /// The sideways speed, units per second, for control type `type` steered the `style` way:
    /// - `Touch`, `Classic`: −`moveSpeed` while left is held (left wins when both are),
    ///   +`moveSpeed` while right is, else 0;
    /// - `Touch`, `HoldFree` / `OneSwitch`: `moveSpeed` in the tapped direction;
    /// - `Rotate`, `Classic`: the lean × `rotCtrSpeed` with the calibration, sensitivity, dead zone
    ///   and cap of `TiltSteering::SideSpeed`;
    /// - `Rotate`, `Position`: toward the place across ±`limitX` the lean picks
    ///   (`TiltSteering::TargetFraction`, `HeadingSpeed`).
    /// A desktop's held key steers as `Touch`, `Classic` does in every mode but that one, where it
    /// already does. Nothing for an unknown type: the speed stays as it is.
    std::optional<float> SideSpeed(MobileControlType type, SteerStyle style,
                                   const SteerContext& context) const;

protected:
    void Awake() override { MakeSingleton(false); }
    /// Reads the keyboard on desktop builds; on mobile builds (or without a configuration) the
    /// keyboard holds nothing.
    void Update() override;

private:
    std::optional<float> KeyboardSpeed(float moveSpeed) const;
    float TiltSpeed(SteerStyle style, const SteerContext& context) const;

    bool m_touchLeft = false;
    bool m_touchRight = false;
    bool m_keyboardLeft = false;
    bool m_keyboardRight = false;
    int m_tapDirection = 0;
    int m_switchDirection = 0;
};

} // namespace Torvik::Aeloria
