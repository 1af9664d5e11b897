#include "app/autopilot/HeadlessRun.h"

#include "app/CommandLine.h"
#include "app/autopilot/Autopilot.h"
#include "app/replay/BestRunMarks.h"
#include "app/replay/ContentStamp.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "engine/core/Version.h"
#include "engine/core/World.h"
#include "engine/trace/Trace.h"

namespace Torvik::Aeloria {

bool HeadlessRun::Install(eng::World& world, const CommandLineOptions& options,
                          const std::filesystem::path& contentDir, const std::filesystem::path& dataFolder,
                          std::string& error) {
    Replay header;
    header.version = eng::VersionText();
    header.contentStamp = ContentStamp::Of(contentDir);
    if (options.replay) {
        if (error = options.replay->Refusal(header.version, header.contentStamp); !error.empty()) {
            error = "cannot play the replay: " + error;
            return false;
        }
        // The playback's session is the recorded one, so that both traces agree from the first line
        // (an endless run names no level, whichever level was selected while it was recorded).
        header = *options.replay;
    } else {
        header.seed = options.app.seed;
        header.level = options.level;
        header.autopilot = options.autopilot;
        header.maxSeconds = options.maxSeconds;
        header.endless = options.endless;
    }
    if (!options.tracePath.empty()) {
        eng::Trace* trace = world.FindService<eng::Trace>();
        trace = trace ? trace : &world.AddService<eng::Trace>();
        if (error = trace->Open(options.tracePath); !error.empty()) {
            return false;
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
        trace->Record(world, "session", session);
    }
    world.AddService<ReplayRecorder>(
        world, header, options.keepNoReplays ? std::nullopt : std::optional(ReplayShelf(dataFolder)));
    if (!options.keepNoReplays) {
        world.AddService<BestRunMarks>(world, ReplayShelf(dataFolder), header.version, header.contentStamp);
    }
    if (options.replay) {
        world.AddService<ReplayPlayer>(*options.replay);
    } else if (options.endless) {
        world.AddService<Autopilot>(Autopilot::kEndless, options.maxSeconds, options.autopilot,
                                    options.app.seed);
    } else if (options.level > 0) {
        world.AddService<Autopilot>(options.level - 1, options.maxSeconds, options.autopilot,
                                    options.app.seed);
    }
    return true;
}

} // namespace Torvik::Aeloria
