/*
 * Eases a number by elapsed time: Start sets the ends and the duration, Advance adds time without
 * passing the duration, and Value works out the position on demand.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

namespace eng {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::OutBack: {
        // The usual overshoot constant: about 10 % past the end at its widest.
        constexpr float kOvershoot = 1.70158f;
        // Measured from the end, so both terms vanish at t = 1; at t = 0, u is -1 and 1 - 2.70158
        // + 1.70158 gives 0.
        const float u = t - 1.0f;
        return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
    }
    case Ease::Linear:
    default:
        return t;
    }
}

void Tween::Start(float from, float to, float duration, Ease ease) {
    m_from = from;
    m_to = to;
    m_duration = std::max(duration, 0.0f);
    m_elapsed = 0.0f;
    m_ease = ease;
}

void Tween::Advance(float deltaTime) {
    if (IsRunning()) {
        m_elapsed = std::min(m_duration, m_elapsed + std::max(deltaTime, 0.0f));
    }
}

void Tween::Stop(float value) {
    m_from = value;
    m_to = value;
    m_elapsed = m_duration;
}

float Tween::Value() const {
    // This also keeps a zero duration out of the division below.
    if (!IsRunning()) {
        return m_to;
    }
    return m_from + (m_to - m_from) * EaseValue(m_ease, m_elapsed / m_duration);
}

} // namespace eng
