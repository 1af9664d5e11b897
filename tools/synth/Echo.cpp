#include "Echo.h"

#include "Signal.h"

#include <algorithm>
#include <cassert>

namespace synth {

Echo::Echo(double delaySeconds, float feedback, double dampingHz)
    : m_left(std::max<std::size_t>(FramesFor(delaySeconds), 1), 0.0f), m_right(m_left.size(), 0.0f),
      m_feedback(std::clamp(feedback, 0.0f, 0.9f)), m_dampLeft(dampingHz), m_dampRight(dampingHz) {
    assert(delaySeconds > 0.0);
}

void Echo::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
    outLeft = m_left[m_cursor];
    outRight = m_right[m_cursor];
    // The input enters on the left only; the cross feedback bounces it between the sides.
    m_left[m_cursor] = 0.5f * (inLeft + inRight) + m_feedback * m_dampRight.Process(outRight);
    m_right[m_cursor] = m_feedback * m_dampLeft.Process(outLeft);
    m_cursor = (m_cursor + 1) % m_left.size();
}

} // namespace synth
