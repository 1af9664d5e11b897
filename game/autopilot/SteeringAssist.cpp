#include "game/autopilot/SteeringAssist.h"

#include "game/autopilot/RunObserver.h"
#include "game/data/GameData.h"
#include "game/run/GameManager.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Aeloria {

float SteeringAssist::NudgeFor(const AutopilotView& view) {
    const float offset = AutopilotBrain::Aim(view) - view.feet.x;
    if (!std::isfinite(offset) || std::abs(offset) <= AutopilotBrain::kDeadband) {
        return 0.0f;
    }
    const float most = std::abs(view.moveSpeed) * kMaxShare;
    const float nudge = std::clamp(offset * kGain, -most, most);
    // Toward zero, so a whole number of steps never passes the share.
    return std::trunc(nudge / kStep) * kStep;
}

void SteeringAssist::OnFrameBegin(eng::World& world) {
    if (m_playback) {
        return;
    }
    m_nudge = 0.0f;
    const GameData* data = GameData::Ins();
    const GameManager* run = GameManager::Ins();
    if (data && data->assistedSteering && run && run->state == GameState::Playing &&
        RunObserver::Look(world, *run, m_view)) {
        m_nudge = NudgeFor(m_view);
    }
}

} // namespace Torvik::Aeloria
