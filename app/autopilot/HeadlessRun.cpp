#include "app/autopilot/HeadlessRun.h"

#include "app/CommandLine.h"
#include "app/autopilot/TimeLimit.h"
#include "app/replay/BestRunMarks.h"
#include "app/replay/ContentStamp.h"
#include "engine/core/Version.h"
#include "engine/core/World.h"
#include "engine/trace/Trace.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/SteeringAssist.h"
#include "game/player/SteeringNudge.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"

namespace Torvik::Aeloria {

eng::Check HeadlessRun::Install(eng::World& world, const CommandLineOptions& options,
                                const std::filesystem::path& contentDir,
                                const std::filesystem::path& dataFolder) {
    Replay header;
    if (options.replay) {
        // Whether this game can play it was checked with the content (`ReplayCheck::Unplayable`).
        // The playback's session is the recorded one, so that both traces agree from the first line
        // (an endless run names no level, whichever level was selected while it was recorded).
        header = *options.replay;
        // The playback is recorded afresh, so that what it reached can be told from what the file
        // claims: the header keeps none of the recorded run.
        header.frames = 0;
        header.score = 0;
        header.tilt.clear();
        header.keys.clear();
        header.pointers.clear();
        header.notes.clear();
        header.ghost = GhostTrack();
    } else {
        header.version = eng::VersionText();
        header.contentStamp = ContentStamp::Of(contentDir);
        header.seed = options.app.seed;
        header.level = options.level;
        header.autopilot = options.autopilot;
        header.maxSeconds = options.maxSeconds;
        header.endless = options.endless || !options.daily.empty();
        header.daily = options.daily;
    }
    if (!options.tracePath.empty()) {
        eng::Trace* trace = world.FindService<eng::Trace>();
        trace = trace ? trace : &world.AddService<eng::Trace>();
        if (eng::Check opened = trace->Open(options.tracePath); !opened) {
            return opened;
        }
    }
    if (eng::Trace* trace = world.FindService<eng::Trace>()) {
        eng::Json session{{"seed", header.seed},
                          {"level", header.endless ? 0 : header.level},
                          {"autopilot", header.autopilot},
                          {"maxSeconds", header.maxSeconds}};
        if (header.endless) {
            session["endless"] = true;
        }
        if (!header.daily.empty()) {
            session["daily"] = header.daily;
        }
        trace->Record(world, "session", session);
    }
    // Before the recorder, which keeps each frame's nudge as it was decided.
    world.AddService<SteeringNudge>();
    world.AddService<SteeringAssist>();
    world.AddService<ReplayRecorder>(
        world, header, options.keepNoReplays ? std::nullopt : std::optional(ReplayShelf(dataFolder)));
    if (!options.keepNoReplays) {
        world.AddService<BestRunMarks>(world, ReplayShelf(dataFolder), header.version, header.contentStamp);
    }
    if (options.replay) {
        world.AddService<ReplayPlayer>(*options.replay);
    }
    // A driving autopilot ends its run at the time limit itself, and notes why; every other start
    // (the menu, a script, a replay, a level left to the player) has the limit kept for it.
    const bool autopilotKeepsTime = !options.replay && options.autopilot;
    const bool daily = !options.daily.empty();
    if (!options.replay && (options.endless || daily || options.level > 0)) {
        world.AddService<Autopilot>(options.endless || daily ? Autopilot::kEndless : options.level - 1,
                                    autopilotKeepsTime ? options.maxSeconds : 0.0f, options.autopilot,
                                    options.app.seed, options.daily);
    }
    if (options.maxSeconds > 0.0f && !autopilotKeepsTime) {
        world.AddService<TimeLimit>(options.maxSeconds);
    }
    return {};
}

} // namespace Torvik::Aeloria
