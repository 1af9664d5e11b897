#pragma once

#include "engine/core/WorldService.h"

namespace Torvik::Aeloria {

/// The assisted steering's nudge of the frame under way, units per second (right positive), as
/// the player's steering adds it: one more input channel. Whoever judges the run writes it before
/// the frame's physics steps (`Set`); a replay's playback writes the recorded one instead (`Feed`),
/// and from then on nothing else may. No nudge without the service.
class SteeringNudge : public eng::WorldService {
public:
    float Value() const { return m_value; }
    /// The judged nudge; ignored once a playback feeds the channel.
    void Set(float nudge) {
        if (!m_fed) {
            m_value = nudge;
        }
    }
    /// A playback's recorded nudge for the coming frame.
    void Feed(float nudge) {
        m_fed = true;
        m_value = nudge;
    }
    bool IsFed() const { return m_fed; }

private:
    float m_value = 0.0f;
    bool m_fed = false;
};

} // namespace Torvik::Aeloria
