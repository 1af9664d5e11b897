// aeloria_soak [--hours H] [--seed S] [--content DIR] [--data DIR]
// Plays H hours of game time (8 if not given) and exits 1 when memory grew more than 10 % after
// warm-up or the saved totals differ from what the runs reported. SIGTERM, SIGINT or SIGHUP ends
// the run under way as the game ends one, prints what was played, and exits with 128 + the signal.
#include "engine/core/Log.h"
#include "engine/platform/QuitSignals.h"
#include "tools/common/ToolArguments.h"
#include "tools/soak/Soak.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using Torvik::Aeloria::Soak::Settings;
namespace Tools = Torvik::Aeloria::Tools;

std::vector<Tools::ToolFlag> Flags(Settings& settings) {
    return {
        {"--hours", "H", "game hours to play, above 0 (default 8)",
         [&settings](const std::string& value) {
             return Tools::ReadRealNumber(value, 0.0, settings.gameHours) && settings.gameHours > 0.0;
         }},
        {"--seed", "S", "seed of the levels and runs played (default 1)",
         [&settings](const std::string& value) { return Tools::ReadSeed(value, settings.seed); }},
        {"--content", "DIR", "the content folder (default: the source tree's)",
         [&settings](const std::string& value) {
             settings.content = value;
             return !value.empty();
         }},
        {"--data", "DIR", "the data folder the runs save into; emptied first (default: a temporary one)",
         [&settings](const std::string& value) {
             settings.data = value;
             return !value.empty();
         }},
    };
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    settings.content = AELORIA_SOAK_CONTENT_DIR;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("aeloria-soak-" + std::to_string(::getpid()));
    settings.data = scratch / "data";
    const Tools::ToolArguments arguments =
        Tools::ReadToolArguments("aeloria_soak",
                                 "plays autopilot runs back to back for H hours of game time; exits 1 when "
                                 "memory grows or the saved totals differ from the runs'",
                                 Flags(settings), std::vector<std::string>(argv + 1, argv + argc));
    if (!arguments.ShouldRun()) {
        std::fputs(arguments.message.c_str(), arguments.exitCode == 0 ? stdout : stderr);
        return arguments.exitCode;
    }
    // Each game installs the handlers again; these catch a signal before the first one starts.
    eng::QuitSignals::Install();
    // Thousands of runs would each print their start-up lines.
    eng::Log::SetEchoToStderr(false);
    Torvik::Aeloria::Soak::Runner runner(settings);
    const int result = runner.Run();
    // Only the scratch folder made here goes: the folder around a --data DIR is the user's.
    std::error_code error;
    std::filesystem::remove_all(scratch, error);
    if (const int signal = eng::QuitSignals::EverReceived(); signal != 0 && result == 0) {
        return Tools::StoppedExitCode(signal);
    }
    return result;
}
