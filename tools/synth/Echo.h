#pragma once

#include "Filter.h"

#include <cstddef>
#include <vector>

namespace synth {

/// A ping-pong echo: each repeat comes from the other side, a little darker and quieter than the last.
class Echo {
public:
    /// `delaySeconds` between repeats (> 0), `feedback` in [0, 0.9) the level of each repeat relative
    /// to the one before, `dampingHz` the low-pass applied on every repeat.
    Echo(double delaySeconds, float feedback, double dampingHz);

    /// Feeds one stereo sample in and returns the echoes only (no dry signal).
    void Process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    std::vector<float> m_left;
    std::vector<float> m_right;
    std::size_t m_cursor = 0;
    float m_feedback;
    OnePoleLowPass m_dampLeft;
    OnePoleLowPass m_dampRight;
};

} // namespace synth
