#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Torvik::Aeloria {
struct Replay;
}

namespace Torvik::Aeloria::Server {

/// Looks at a replay's input for what no person's hand does, so that a run steered by a program
/// is put to review rather than ranked. Only the input is read: the key presses, the pointer
/// presses (the left or right half of the screen steers that way) and the tilt's swings from one
/// side to the other.
///
/// The bounds sit well above what people do and well below what a program may: sustained tapping
/// tops out near 10 taps a second for a few seconds, and a choice between two directions takes a
/// person at least 150 ms. The game's own autopilot taps about 5 times a second with its turns
/// about 180 ms apart, so its runs pass.
class InputScreen {
public:
    /// Frames per second of a replay's frames (headless 1/60 s frames, as the recorder counts them).
    static constexpr int kFramesPerSecond = 60;
    /// More presses than this within any one second is no person's tapping.
    static constexpr int kMaxPressesPerSecond = 15;
    /// More changes of direction than this within any one second.
    static constexpr int kMaxTurnsPerSecond = 10;
    /// A turn this soon after the one before is faster than a person chooses (6 frames: 100 ms).
    static constexpr std::uint64_t kMinTurnFrames = 6;
    /// A few such quick turns happen by chance (a finger rolling over both arrows); more do not.
    static constexpr int kMaxQuickTurns = 8;
    /// A tilt counts as steering to one side beyond this much sideways acceleration.
    static constexpr float kTiltSide = 0.25f;

    /// "" for input a person could have given; otherwise why not, for the run's review.
    static std::string Screen(const Replay& replay);

private:
    /// The largest number of `frames` within any window of one second (`frames` in order).
    static int PeakPerSecond(const std::vector<std::uint64_t>& frames);
};

} // namespace Torvik::Aeloria::Server
