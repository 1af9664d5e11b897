#pragma once

#include "engine/core/WorldService.h"
#include "game/autopilot/AutopilotBrain.h"

namespace Torvik::Aeloria {

/// The assisted steering: while the save data's `assistedSteering` is on and a run plays, the
/// autopilot's judgement of where the character should land adds a nudge toward it to the
/// player's own steering (through `SteeringNudge`), never more than a share of the touch speed,
/// so the player's hand still wins. The nudge is decided once a frame, before the frame's physics
/// steps, from what the last frame left; the replay recorder keeps it as input, and a playback
/// feeds the recorded one into the channel instead, which this then leaves alone. Add it after
/// the nudge's channel and before the replay recorder, so the recorder sees this frame's nudge.
class SteeringAssist : public eng::WorldService {
public:
    /// The nudge is at most this share of the touch speed.
    static constexpr float kMaxShare = 0.4f;
    /// Units per second of nudge per unit of distance to the aim.
    static constexpr float kGain = 3.0f;
    /// Nudges are whole steps of this many units per second (a power of two, so the steps are
    /// exact), so that a replay's runs stay long and its numbers short and exact.
    static constexpr float kStep = 1.0f / 64.0f;

    /// The nudge toward the brain's aim for what `view` shows, units per second (right positive):
    /// 0 within the brain's deadband or without an aim.
    static float NudgeFor(const AutopilotView& view);

    void OnFrameBegin(eng::World& world) override;

private:
    /// The run as last seen; its lists keep their room from frame to frame.
    AutopilotView m_view;
};

} // namespace Torvik::Aeloria
