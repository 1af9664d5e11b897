#pragma once

#include "engine/core/Result.h"

#include <filesystem>

namespace eng {
class World;
}

namespace Torvik::Aeloria {

struct CommandLineOptions;

/// What the command line adds to a run: the event trace, the recording of every run, and the
/// level started at once after the boot, played by the autopilot when asked, or a recorded run
/// played back.
class HeadlessRun {
public:
    /// Opens the trace and records the "session" event (seed, level, autopilot), then adds the
    /// replay recorder (keeping runs in `dataFolder` unless the options say not to, and then
    /// showing each level's best run in the next: its ghost and its height), the level start
    /// or the playback, and the time limit of `--max-seconds` in every kind of start. Refused,
    /// adding nothing, when the trace file cannot be written. A replay in `options` must have
    /// been found playable with the content in `contentDir` (`ReplayCheck::Unplayable`).
    [[nodiscard]] static eng::Check Install(eng::World& world, const CommandLineOptions& options,
                                            const std::filesystem::path& contentDir,
                                            const std::filesystem::path& dataFolder);
};

} // namespace Torvik::Aeloria
