// aeloria_soak [--hours H] [--seed S] [--content DIR] [--data DIR]
// Plays H hours of game time (8 if not given) and exits 1 when memory grew more than 10 % after
// warm-up or the saved totals differ from what the runs reported.
#include "engine/core/Log.h"
#include "tools/soak/Soak.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    Torvik::Aeloria::Soak::Settings settings;
    settings.content = AELORIA_SOAK_CONTENT_DIR;
    settings.data =
        std::filesystem::temp_directory_path() / ("aeloria-soak-" + std::to_string(::getpid())) / "data";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--hours") {
            settings.gameHours = std::atof(value.c_str());
        } else if (flag == "--seed") {
            settings.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (flag == "--content") {
            settings.content = value;
        } else if (flag == "--data") {
            settings.data = value;
        } else {
            std::fprintf(stderr, "usage: aeloria_soak [--hours H] [--seed S] [--content DIR] [--data DIR]\n");
            return 2;
        }
    }
    // Thousands of runs would each print their start-up lines.
    eng::Log::SetEchoToStderr(false);
    Torvik::Aeloria::Soak::Runner runner(settings);
    const int result = runner.Run();
    std::error_code error;
    std::filesystem::remove_all(settings.data.parent_path(), error);
    return result;
}
