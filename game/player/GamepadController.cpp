/*
 * Turns keys, on-screen presses and device tilt into one sideways speed. `Update` refreshes the
 * keyboard flags, while `PressSide` and `Switch` change the touch state as presses arrive.
 * `SideSpeed` only reads that state and the sensor, so the physics step can ask at any time
 * without changing it.
 */
#include "game/player/GamepadController.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/config/ConfigController.h"
#include "game/TiltSteering.h"
#include "game/data/GameData.h"

namespace Torvik::Aeloria {

void GamepadController::Update() {
    const ConfigController* config = ConfigController::Ins();
    const eng::Input* input = GetWorld().FindService<eng::Input>();
    const float axis = config && !config->config.isOnMobile && input ? input->GetAxisRaw("Horizontal") : 0.0f;
    // Kept apart from the on-screen state, so a key left alone never releases a pressed control.
    m_keyboardLeft = axis < 0.0f;
    m_keyboardRight = axis > 0.0f;
}

void GamepadController::PressSide(bool left, bool pressed) {
    (left ? m_touchLeft : m_touchRight) = pressed;
    // Only the press toggles; the release leaves the drift going. Left, left gives -1 then 0,
    // while left, right gives -1 then 1.
    if (pressed) {
        const int way = left ? -1 : 1;
        m_tapDirection = m_tapDirection == way ? 0 : way;
    }
}

void GamepadController::Switch() {
    m_switchDirection = m_switchDirection == 1 ? -1 : 1;
}

std::optional<float> GamepadController::KeyboardSpeed(float moveSpeed) const {
    // A desktop's keys steer whatever is chosen: most desktops have no tilt or switch to give.
    if (m_keyboardLeft) {
        return -moveSpeed;
    }
    if (m_keyboardRight) {
        return moveSpeed;
    }
    return std::nullopt;
}

float GamepadController::TiltSpeed(SteerStyle style, const SteerContext& context) const {
    const eng::Input* input = GetWorld().FindService<eng::Input>();
    const GameData* data = GameData::Ins();
    const float lean = input ? input->AccelerationX() : 0.0f;
    const float neutral = data ? data->tiltNeutral : 0.0f;
    const float sensitivity = data ? data->tiltSensitivity : TiltSteering::kDefaultSensitivity;
    if (style == SteerStyle::Position) {
        // The fraction is scaled to world units: 0.5 with a `limitX` of 2 aims at x = 1.
        const float targetX = TiltSteering::TargetFraction(lean, neutral, sensitivity) * context.limitX;
        return TiltSteering::HeadingSpeed(targetX, context.x, context.moveSpeed);
    }
    return TiltSteering::SideSpeed(lean, neutral, sensitivity, context.rotCtrSpeed, context.moveSpeed);
}

std::optional<float> GamepadController::SideSpeed(MobileControlType type, SteerStyle style,
                                                  const SteerContext& context) const {
    const float moveSpeed = context.moveSpeed;
    switch (type) {
    case MobileControlType::Touch:
        if (style == SteerStyle::HoldFree || style == SteerStyle::OneSwitch) {
            const int way = style == SteerStyle::HoldFree ? m_tapDirection : m_switchDirection;
            return KeyboardSpeed(moveSpeed).value_or(static_cast<float>(way) * moveSpeed);
        }
        // No `KeyboardSpeed` here: the two `CanMove` tests already include the keys. Testing left
        // first makes it win when both sides are held.
        if (CanMoveLeft()) {
            return -moveSpeed;
        }
        return CanMoveRight() ? moveSpeed : 0.0f;
    case MobileControlType::Rotate:
        return KeyboardSpeed(moveSpeed).value_or(TiltSpeed(style, context));
    }
    // Reached only by a value outside the enum, such as a bad cast; `Player::Steer` then leaves
    // the velocity alone.
    return std::nullopt;
}

} // namespace Torvik::Aeloria
