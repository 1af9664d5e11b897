#include "app/autopilot/HeadlessRun.h"

#include "app/CommandLine.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/World.h"
#include "engine/trace/Trace.h"

namespace Torvik::Aeloria {

bool HeadlessRun::Install(eng::World& world, const CommandLineOptions& options, std::string& error) {
    if (!options.tracePath.empty()) {
        eng::Trace* trace = world.FindService<eng::Trace>();
        trace = trace ? trace : &world.AddService<eng::Trace>();
        if (error = trace->Open(options.tracePath); !error.empty()) {
            return false;
        }
    }
    if (eng::Trace* trace = world.FindService<eng::Trace>()) {
        trace->Record(world, "session",
                      {{"seed", options.app.seed},
                       {"level", options.level},
                       {"autopilot", options.autopilot},
                       {"maxSeconds", options.maxSeconds}});
    }
    if (options.level > 0) {
        world.AddService<Autopilot>(options.level - 1, options.maxSeconds, options.autopilot);
    }
    return true;
}

} // namespace Torvik::Aeloria
