/*
 * Turns a tilt reading into movement in two ways: SideSpeed goes straight from lean to speed,
 * while TargetFraction gives a place across the screen and HeadingSpeed moves toward it. Both
 * paths clamp the stored calibration on each call, so a damaged value cannot reach the arithmetic.
 */
#include "game/TiltSteering.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Aeloria {

float TiltSteering::SideSpeed(float accelerationX, float neutral, float sensitivity, float rotCtrSpeed,
                              float moveSpeed) {
    const float lean = accelerationX - ClampNeutral(neutral);
    if (!std::isfinite(lean) || std::abs(lean) <= kDeadZone) {
        return 0.0f;
    }
    const float cap = std::abs(moveSpeed) * kSpeedCapFactor;
    // The dead zone is not subtracted here: with `rotCtrSpeed` 10 and sensitivity 1, a lean of
    // 0.06 starts at 0.6.
    return std::clamp(lean * rotCtrSpeed * ClampSensitivity(sensitivity), -cap, cap);
}

float TiltSteering::TargetFraction(float accelerationX, float neutral, float sensitivity) {
    const float lean = accelerationX - ClampNeutral(neutral);
    if (!std::isfinite(lean) || std::abs(lean) <= kDeadZone) {
        return 0.0f;
    }
    // At sensitivity 2 the full lean is 0.25, so a lean of 0.15 gives 0.1 / 0.2 = 0.5. The
    // sensitivity's upper limit keeps this divisor above zero.
    const float fullLean = kFullLean / ClampSensitivity(sensitivity);
    const float beyond = (std::abs(lean) - kDeadZone) / (fullLean - kDeadZone);
    return std::copysign(std::min(beyond, 1.0f), lean);
}

float TiltSteering::HeadingSpeed(float targetX, float x, float moveSpeed) {
    const float cap = std::abs(moveSpeed) * kSpeedCapFactor;
    // With `moveSpeed` 4 the cap is 6: a gap of 0.5 gives 3, a gap of 2 is held at 6.
    return std::clamp((targetX - x) * kHeadingGain, -cap, cap);
}

float TiltSteering::ClampSensitivity(float sensitivity) {
    return std::isfinite(sensitivity) ? std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity)
                                      : kDefaultSensitivity;
}

float TiltSteering::ClampNeutral(float neutral) {
    return std::isfinite(neutral) ? std::clamp(neutral, -kMaxNeutral, kMaxNeutral) : 0.0f;
}

float TiltSteering::SensitivityFromSlider(float value) {
    return kMinSensitivity + std::clamp(value, 0.0f, 1.0f) * (kMaxSensitivity - kMinSensitivity);
}

float TiltSteering::SliderFromSensitivity(float sensitivity) {
    return (ClampSensitivity(sensitivity) - kMinSensitivity) / (kMaxSensitivity - kMinSensitivity);
}

} // namespace Torvik::Aeloria
