/*
 * Turns the autopilot's aim into a small sideways speed and publishes it each frame through the
 * SteeringNudge channel, unless that channel is already fed.
 */
#include "game/autopilot/SteeringAssist.h"

#include "engine/core/World.h"
#include "game/autopilot/RunObserver.h"
#include "game/data/GameData.h"
#include "game/player/SteeringNudge.h"
#include "game/run/GameManager.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Aeloria {

float SteeringAssist::NudgeFor(const AutopilotView& view) {
    const float offset = AutopilotBrain::Aim(view) - view.feet.x;
    if (!std::isfinite(offset) || std::abs(offset) <= AutopilotBrain::kDeadband) {
        return 0.0f;
    }
    // At speed 5 the cap is 2. An offset of 0.3 gives 0.9, or 57.6 steps, cut to 57 / 64 =
    // 0.890625.
    const float most = std::abs(view.moveSpeed) * kMaxShare;
    const float nudge = std::clamp(offset * kGain, -most, most);
    // Toward zero, so a whole number of steps never passes the share.
    return std::trunc(nudge / kStep) * kStep;
}

void SteeringAssist::OnFrameBegin(eng::World& world) {
    SteeringNudge* channel = world.FindService<SteeringNudge>();
    if (!channel || channel->IsFed()) {
        return;
    }
    const GameData* data = GameData::Ins();
    const GameManager* run = GameManager::Ins();
    // Look comes last because it dereferences `run`.
    const bool judging = data && data->assistedSteering && run && run->state == GameState::Playing &&
                         RunObserver::Look(world, *run, m_view);
    // Zero is written too, so an old nudge does not outlast the run.
    channel->Set(judging ? NudgeFor(m_view) : 0.0f);
}

} // namespace Torvik::Aeloria
