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

std::optional<float> GamepadController::SideSpeed(MobileControlType type, float moveSpeed,
                                                  float rotCtrSpeed) const {
    switch (type) {
    case MobileControlType::Touch:
        if (CanMoveLeft()) {
            return -moveSpeed;
        }
        return CanMoveRight() ? moveSpeed : 0.0f;
    case MobileControlType::Rotate: {
        // A desktop's keys steer whatever is chosen: most desktops have no tilt to give.
        if (m_keyboardLeft) {
            return -moveSpeed;
        }
        if (m_keyboardRight) {
            return moveSpeed;
        }
        const eng::Input* input = GetWorld().FindService<eng::Input>();
        const GameData* data = GameData::Ins();
        return TiltSteering::SideSpeed(input ? input->AccelerationX() : 0.0f, data ? data->tiltNeutral : 0.0f,
                                       data ? data->tiltSensitivity : TiltSteering::kDefaultSensitivity,
                                       rotCtrSpeed, moveSpeed);
    }
    }
    return std::nullopt;
}

} // namespace Torvik::Aeloria
