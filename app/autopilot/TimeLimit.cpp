/*
 * Compares game time with the limit as each frame ends; the flag keeps later frames from repeating
 * event and quit.
 */
#include "app/autopilot/TimeLimit.h"

#include "engine/core/World.h"
#include "engine/trace/Trace.h"

namespace Torvik::Aeloria {

void TimeLimit::OnFrameEnd(eng::World& world) {
    if (m_reached || world.GetTime().time < m_seconds) {
        return;
    }
    m_reached = true;
    eng::Trace::Emit("time_limit", {{"seconds", m_seconds}});
    world.RequestQuit();
}

} // namespace Torvik::Aeloria
