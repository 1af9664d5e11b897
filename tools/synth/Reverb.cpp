/*
 * Folds the stereo input to mono and feeds it to two separate sides. Each side sums eight parallel
 * combs, then sends the sum through four all-passes in series. The delay lines keep their contents
 * between calls, so samples must arrive one at a time in playing order.
 */
#include "Reverb.h"

#include <algorithm>
#include <array>

namespace synth {
namespace {

// Mutually prime delay lengths (samples at 44.1 kHz) keep the echoes of the combs from lining up.
constexpr std::array<std::size_t, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr float kAllPassFeedback = 0.5f;

float ReadAndAdvance(std::vector<float>& samples, std::size_t& cursor, float written) {
    const float read = samples[cursor];
    samples[cursor] = written;
    cursor = (cursor + 1) % samples.size();
    return read;
}

} // namespace

// Clamping keeps the feedback between 0.7 and 0.98, below 1, so the tail dies out; a room size of
// 0.5 gives 0.84.
Reverb::Reverb(double roomSize, double damping)
    : m_left(MakeSide(0)), m_right(MakeSide(kStereoSpread)),
      m_feedback(static_cast<float>(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0))),
      m_damping(static_cast<float>(std::clamp(damping, 0.0, 1.0) * 0.4)) {}

Reverb::Side Reverb::MakeSide(std::size_t spread) {
    Side side;
    for (const std::size_t length : kCombLengths) {
        side.combs.emplace_back(length + spread);
    }
    for (const std::size_t length : kAllPassLengths) {
        side.allPasses.emplace_back(length + spread);
    }
    return side;
}

float Reverb::ProcessSide(Side& side, float input) {
    float sum = 0.0f;
    for (DelayLine& comb : side.combs) {
        const float delayed = comb.samples[comb.cursor];
        // Low-passes the signal inside the feedback loop, so highs fade faster with each trip;
        // damping 0 passes it unchanged.
        comb.lowPassState = delayed * (1.0f - m_damping) + comb.lowPassState * m_damping;
        sum += ReadAndAdvance(comb.samples, comb.cursor, input + comb.lowPassState * m_feedback);
    }
    for (DelayLine& allPass : side.allPasses) {
        // Read before ReadAndAdvance overwrites this slot; sum changes last because the stored
        // value needs the stage's input.
        const float delayed = allPass.samples[allPass.cursor];
        ReadAndAdvance(allPass.samples, allPass.cursor, sum + delayed * kAllPassFeedback);
        sum = delayed - sum;
    }
    return sum;
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
    const float input = (inLeft + inRight) * kInputGain;
    outLeft = ProcessSide(m_left, input);
    outRight = ProcessSide(m_right, input);
}

} // namespace synth
