#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace synth {

/// Every clip the tool writes runs at this rate (samples per second).
inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

/// A mono run of samples, nominally in [-1, 1] once mastered.
using Signal = std::vector<float>;

/// The number of whole samples in `seconds` (rounded to the nearest sample).
inline std::size_t FramesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

/// The time in seconds of sample `frame`.
inline double SecondsAt(std::size_t frame) {
    return static_cast<double>(frame) / kSampleRate;
}

/// Linear gain of a level in decibels (0 dB = 1).
inline double GainFromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

} // namespace synth
