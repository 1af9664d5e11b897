#pragma once

#include <string>

namespace eng {
class World;
}

namespace Torvik::Aeloria {

struct CommandLineOptions;

/// What the command line adds to a run: the event trace, and the level started at once after
/// the boot, played by the autopilot when asked.
class HeadlessRun {
public:
    /// Opens the trace and records the "session" event (seed, level, autopilot), then adds the
    /// level start. False, with the reason in `error`, when the trace file cannot be written.
    static bool Install(eng::World& world, const CommandLineOptions& options, std::string& error);
};

} // namespace Torvik::Aeloria
