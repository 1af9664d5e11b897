#pragma once

#include "engine/core/WorldService.h"

namespace Torvik::Aeloria {

/// `--max-seconds` for the starts that have no autopilot to keep it (the menu, a script, a
/// replay): after that much game time it records a "time_limit" event and asks the application
/// to quit, between frames, as any quit does.
class TimeLimit : public eng::WorldService {
public:
    /// `seconds` of game time, above 0.
    explicit TimeLimit(float seconds) : m_seconds(seconds) {}

    bool IsReached() const { return m_reached; }

    void OnFrameEnd(eng::World& world) override;

private:
    float m_seconds;
    bool m_reached = false;
};

} // namespace Torvik::Aeloria
