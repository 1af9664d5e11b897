#pragma once

#include "engine/core/Math.h"

#include <string>

namespace Torvik::Aeloria {

/// The game's static helpers. The clock helpers read the running world's clock, so tests and
/// headless runs set the time by hand; they are the time base of the stored timed actions.
class Helper {
public:
    /// The local wall-clock reading as seconds, with fraction, since 1970-01-01 00:00:00, without
    /// any time-zone conversion (a change of the device clock or time zone shifts it).
    static double GetCurrentTime();
    /// `GetCurrentTime` in days.
    static double GetCurrentTimeInDays();
    /// `GetCurrentTime` in milliseconds.
    static double GetCurrentTimeInMills();
    /// Whole UTC seconds since 1970 followed by two random numbers in [0, 1000000), all in plain
    /// decimal, concatenated. Draws twice from the world's random source.
    static std::string GenerateUID();
    /// "mm:ss" of the minutes and seconds of `time` seconds; hours are dropped (3725 gives "02:05").
    /// A negative time reads as "00:00".
    static std::string TimeConvert(double time);
    /// The main camera's visible world size, in world units: width = 2 × half-height × aspect,
    /// height = 2 × half-height. The game's view is portrait, 9 × 16 units (orthographic size 8 on
    /// the 1080 × 1920 logical screen), which is the answer while no camera can be asked.
    static eng::Vec2 Get2DCamSize();
};

} // namespace Torvik::Aeloria
