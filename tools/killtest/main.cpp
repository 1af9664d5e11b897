// aeloria_killtest [--kills N] [--max-seconds S] [--jobs J] [--seed S] [--game FILE] [--content DIR]
//                  [--scripts DIR] [--work DIR]
// Kills headless games at random instants and checks their saves; exits 1 when any fault showed.
// SIGTERM, SIGINT or SIGHUP kills the games under way, prints the count and exits with 128 + the
// signal (1 if a fault showed).
#include "engine/platform/QuitSignals.h"
#include "tools/common/ToolArguments.h"
#include "tools/killtest/KillTest.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

using Torvik::Aeloria::KillTest::Settings;
namespace Tools = Torvik::Aeloria::Tools;

// Follows the link to the running executable, so the default game path does not depend on the
// current directory.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

/// A whole number from `min` into `target`.
std::function<bool(const std::string&)> WholeNumber(int& target, int min) {
    return [&target, min](const std::string& value) {
        long long number = 0;
        const bool read = Tools::ReadWholeNumber(value, min, std::numeric_limits<int>::max(), number);
        target = static_cast<int>(number);
        return read;
    };
}

/// A path that is not empty into `target`.
std::function<bool(const std::string&)> Path(std::filesystem::path& target) {
    return [&target](const std::string& value) {
        target = value;
        return !value.empty();
    };
}

/// Clears up after a run without faults: the scratch folder made here goes whole; in a folder the
/// user named with --work only the lanes' data folders go.
void RemoveLanes(const std::filesystem::path& work, const std::filesystem::path& scratch) {
    std::error_code error;
    if (work == scratch) {
        std::filesystem::remove_all(work, error);
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(work, error)) {
        if (entry.path().filename().string().starts_with("lane-")) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

std::vector<Tools::ToolFlag> Flags(Settings& settings) {
    return {
        {"--kills", "N", "stop after N kills, 1 or more (default 1000)", WholeNumber(settings.kills, 1)},
        {"--max-seconds", "S", "and after S real seconds, 0 for no limit (default 0)",
         [&settings](const std::string& value) {
             return Tools::ReadRealNumber(value, 0.0, settings.maxSeconds);
         }},
        {"--jobs", "J", "games at once, 1 or more (default 4)", WholeNumber(settings.jobs, 1)},
        {"--seed", "S", "seed of the games and of the kill instants (default 1)",
         [&settings](const std::string& value) { return Tools::ReadSeed(value, settings.seed); }},
        {"--game", "FILE", "the aeloria executable (default: the one built beside this tool)",
         Path(settings.game)},
        {"--content", "DIR", "its content folder (default: the source tree's)", Path(settings.content)},
        {"--scripts", "DIR", "the menu flows played with --script (default: the source tree's)",
         Path(settings.scripts)},
        {"--work", "DIR",
         "data folders, and the copies of those that showed a fault (default: a temporary one)",
         Path(settings.workFolder)},
    };
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    const std::filesystem::path source = AELORIA_KILLTEST_SOURCE_DIR;
    settings.game = ExecutableFolder() / "../../app/aeloria";
    settings.content = source / "content";
    settings.scripts = source / "tests/app/flows/scripts";
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("aeloria-killtest-" + std::to_string(::getpid()));
    settings.workFolder = scratch;
    const Tools::ToolArguments arguments = Tools::ReadToolArguments(
        "aeloria_killtest",
        "kills headless games at random instants and checks their saves; exits 1 when any fault showed",
        Flags(settings), std::vector<std::string>(argv + 1, argv + argc));
    if (!arguments.ShouldRun()) {
        std::fputs(arguments.message.c_str(), arguments.exitCode == 0 ? stdout : stderr);
        return arguments.exitCode;
    }
    // The lanes watch for a signal and kill their games when one comes.
    eng::QuitSignals::Install();
    Torvik::Aeloria::KillTest::Runner runner(settings);
    const int faults = runner.Run();
    if (faults == 0) {
        RemoveLanes(settings.workFolder, scratch);
    }
    if (const int signal = eng::QuitSignals::Received(); signal != 0 && faults == 0) {
        return Tools::StoppedExitCode(signal);
    }
    return faults == 0 ? 0 : 1;
}
