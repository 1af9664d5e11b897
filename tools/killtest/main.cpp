// aeloria_killtest [--kills N] [--max-seconds S] [--jobs J] [--seed S] [--game FILE] [--content DIR]
//                  [--scripts DIR] [--work DIR]
// Kills headless games at random instants and checks their saves; exits 1 when any fault showed.
#include "tools/killtest/KillTest.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using Torvik::Aeloria::KillTest::Settings;

// Follows the link to the running executable, so the default game path does not depend on the
// current directory.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// Takes the arguments as pairs of flag and value and writes straight into `settings`. Flags read
// before an unknown one have already changed it when this returns false.
bool ReadArguments(int argc, char** argv, Settings& settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--kills") {
            settings.kills = std::atoi(value.c_str());
        } else if (flag == "--max-seconds") {
            settings.maxSeconds = std::atof(value.c_str());
        } else if (flag == "--jobs") {
            // Zero, a negative number or text that is no number (atoi gives 0) all become one job.
            settings.jobs = std::max(1, std::atoi(value.c_str()));
        } else if (flag == "--seed") {
            settings.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (flag == "--game") {
            settings.game = value;
        } else if (flag == "--content") {
            settings.content = value;
        } else if (flag == "--scripts") {
            settings.scripts = value;
        } else if (flag == "--work") {
            settings.workFolder = value;
        } else {
            return false;
        }
    }
    // argc counts the program name too, so whole pairs make it odd: two pairs give 5, while a lone
    // "--kills" gives 2 and is refused.
    return argc % 2 == 1;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    const std::filesystem::path source = AELORIA_KILLTEST_SOURCE_DIR;
    settings.game = ExecutableFolder() / "../../app/aeloria";
    settings.content = source / "content";
    settings.scripts = source / "tests/app/flows/scripts";
    // The process id keeps the folders of tests running at the same time apart.
    settings.workFolder =
        std::filesystem::temp_directory_path() / ("aeloria-killtest-" + std::to_string(::getpid()));
    if (!ReadArguments(argc, argv, settings)) {
        std::fprintf(stderr, "usage: aeloria_killtest [--kills N] [--max-seconds S] [--jobs J] [--seed S] "
                             "[--game FILE] [--content DIR] [--scripts DIR] [--work DIR]\n");
        return 2;
    }
    Torvik::Aeloria::KillTest::Runner runner(settings);
    const int faults = runner.Run();
    // The folder stays after a fault so that its copies can be examined. Without faults it is
    // deleted whole, also when it was given with --work.
    if (faults == 0) {
        std::filesystem::remove_all(settings.workFolder);
    }
    return faults == 0 ? 0 : 1;
}
