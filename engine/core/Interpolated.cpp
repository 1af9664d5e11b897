#include "engine/core/Interpolated.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace eng {

Vec2 Interpolated::DrawOffsetOf(const Transform& transform, float alpha) {
    for (const Transform* at = &transform; at; at = at->Parent()) {
        if (const auto* interpolated = at->Owner().GetComponent<Interpolated>();
            interpolated && interpolated->IsEnabled()) {
            return interpolated->DrawOffset(alpha);
        }
    }
    return {};
}

void Interpolated::RecordStepPoses() {
    for (Interpolated* interpolated : s_running) {
        interpolated->RecordStepPose();
    }
}

Vec2 Interpolated::DrawOffset(float alpha) const {
    // Moved by code since the last step: the newest pose is where it stands now.
    if (GetTransform().Position() != m_current) {
        return {};
    }
    return (m_previous - m_current) * (1.0f - std::clamp(alpha, 0.0f, 1.0f));
}

void Interpolated::RecordStepPose() {
    const Vec2 position = GetTransform().Position();
    const bool jumped = (position - m_current).Length() > maxStepDistance;
    m_previous = jumped ? position : m_current;
    m_current = position;
}

void Interpolated::OnEnable() {
    // Coming (back) into play starts from where it stands.
    m_previous = m_current = GetTransform().Position();
    s_running.push_back(this);
}

void Interpolated::OnDisable() {
    std::erase(s_running, this);
}

} // namespace eng
