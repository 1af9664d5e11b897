#pragma once

namespace Torvik::Aeloria {

/// How a tilt of the phone becomes a sideways speed. The reading is taken relative to the
/// player's calibrated neutral; inside a small dead zone around it the character holds still, so
/// a hand's tremor does not steer; beyond it the speed is the reading × `rotCtrSpeed` × the
/// player's sensitivity, capped at a multiple of the touch steering's speed so that a hard shake
/// cannot fling the character across the screen. Pure arithmetic, shared by the steering, the
/// settings screen and the save data's checks of the stored calibration.
struct TiltSteering {
    /// Half-width of the still zone around neutral, in standard gravities (about 3°).
    static constexpr float kDeadZone = 0.05f;
    /// The sensitivity's range and default (1: the speed `rotCtrSpeed` gives on its own).
    static constexpr float kMinSensitivity = 0.5f;
    static constexpr float kMaxSensitivity = 2.0f;
    static constexpr float kDefaultSensitivity = 1.0f;
    /// A calibrated neutral is at most this lean, in standard gravities (about 44°): further
    /// than that one side could no longer be reached.
    static constexpr float kMaxNeutral = 0.7f;
    /// The tilt speed is capped at the touch speed × this factor.
    static constexpr float kSpeedCapFactor = 1.5f;

    /// Position steering: at sensitivity 1 a lean this far from neutral, standard gravities
    /// (about 30°), heads for an edge; a higher sensitivity reaches it with less lean.
    static constexpr float kFullLean = 0.5f;
    /// Position steering closes this share of the distance to its target each second (capped at
    /// the tilt's speed cap), so the character eases in instead of overshooting.
    static constexpr float kHeadingGain = 6.0f;

    /// Position steering's target across the screen, −1 (the left limit) to 1 (the right), for
    /// a sideways acceleration of `accelerationX`: 0 inside the dead zone, then in proportion to
    /// the lean beyond it up to `kFullLean` ÷ the sensitivity. A reading that is not a number
    /// gives the middle.
    static float TargetFraction(float accelerationX, float neutral, float sensitivity);
    /// The sideways speed, units per second, that heads from `x` toward `targetX` (world units).
    static float HeadingSpeed(float targetX, float x, float moveSpeed);

    /// The sideways speed, units per second, for a sideways acceleration of `accelerationX`
    /// (standard gravities, right positive).
    static float SideSpeed(float accelerationX, float neutral, float sensitivity, float rotCtrSpeed,
                           float moveSpeed);
    /// `sensitivity` within its range; a value that is not a number gives the default.
    static float ClampSensitivity(float sensitivity);
    /// `neutral` within ±`kMaxNeutral`; a value that is not a number gives 0.
    static float ClampNeutral(float neutral);
    /// The sensitivity of a slider position in 0…1, and back.
    static float SensitivityFromSlider(float value);
    static float SliderFromSensitivity(float sensitivity);
};

} // namespace Torvik::Aeloria
