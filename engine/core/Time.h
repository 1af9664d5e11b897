#pragma once

#include <cstdint>

namespace eng {

/// The frame's clocks, read by components. Written only by the world's frame loop.
struct Time {
    /// Length of one physics step, in seconds of game time.
    static constexpr float kFixedDeltaTime = 0.02f;
    /// A longer frame (a stall, a return from the background) counts as this long.
    static constexpr float kMaxFrameTime = 0.25f;
    /// Fixed steps run in one frame at the most, so a slow machine never spirals.
    static constexpr int kMaxStepsPerFrame = 8;

    /// Scaled seconds of this frame (inside a physics step: the step's length).
    float deltaTime = 0.0f;
    /// Real seconds of this frame, capped at `kMaxFrameTime`.
    float unscaledDeltaTime = 0.0f;
    /// Multiplies real time into game time; 0 stops game time (pause dialogs use it).
    float timeScale = 1.0f;
    /// Game seconds since the world started.
    double time = 0.0;
    /// Real seconds since the world started.
    double unscaledTime = 0.0;
    /// Frames completed since the world started.
    std::uint64_t frameCount = 0;
    /// Physics steps run since the world started.
    std::uint64_t fixedStepCount = 0;
    /// How far game time has gone past the last physics step, in steps (0 to 1): drawing shows
    /// moving objects this far between their last two step poses. Set once the frame's steps ran.
    float interpolationAlpha = 0.0f;
};

} // namespace eng
