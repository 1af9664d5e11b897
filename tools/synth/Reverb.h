#pragma once

#include <cstddef>
#include <vector>

namespace synth {

/// A small room reverb: eight damped comb filters and four all-passes per side, with the right side's
/// delays a little longer than the left's for width.
class Reverb {
public:
    /// `roomSize` in [0, 1] sets the tail's length (0.5 is about a second), `damping` in [0, 1] how
    /// quickly its highs die away.
    Reverb(double roomSize, double damping);

    /// Feeds one stereo sample in and returns the reverberation only (no dry signal).
    void Process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    struct DelayLine {
        explicit DelayLine(std::size_t length) : samples(length, 0.0f) {}
        std::vector<float> samples;
        std::size_t cursor = 0;
        float lowPassState = 0.0f;
    };
    struct Side {
        std::vector<DelayLine> combs;
        std::vector<DelayLine> allPasses;
    };

    static Side MakeSide(std::size_t spread);
    float ProcessSide(Side& side, float input);

    Side m_left;
    Side m_right;
    float m_feedback;
    float m_damping;
};

} // namespace synth
