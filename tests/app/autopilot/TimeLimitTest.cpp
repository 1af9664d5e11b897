#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "game/replay/ReplayShelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

/// `--max-seconds` in each kind of start: each run would go on for far longer without it.
class TimeLimitRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("aeloria-time-limit-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    /// Plays headless, nothing drawn, with its progress in `data`; the game seconds played, or
    /// -1 when the game did not start.
    double Play(std::vector<std::string> arguments, const std::string& data, int* exitCode = nullptr) {
        arguments.insert(arguments.end(), {"--headless", "--data-dir", (m_folder / data).string(),
                                           "--content", AELORIA_CONTENT_DIR});
        CommandLineResult commandLine = CommandLine::Parse(arguments);
        EXPECT_TRUE(commandLine.ShouldRun()) << commandLine.message;
        commandLine.options.app.drawNothing = true;
        GameApp game(commandLine.options);
        if (!game.Start()) {
            ADD_FAILURE() << "the game does not start";
            return -1.0;
        }
        const int code = game.Run();
        if (exitCode) {
            *exitCode = code;
        }
        return game.GetWorld().GetTime().time;
    }

    fs::path m_folder;
};

TEST_F(TimeLimitRun, EndsEveryKindOfStartAfterThatMuchGameTime) {
    // A recorded run of 20 s to play back, and a script that waits an hour.
    ASSERT_GT(Play({"--level", "1", "--autopilot", "--seed", "5"}, "recording"), 10.0);
    const fs::path replay = ReplayShelf(m_folder / "recording").LastPath();
    ASSERT_TRUE(fs::exists(replay));
    const fs::path script = m_folder / "wait.jsonl";
    std::ofstream(script) << R"({"wait": 3600})" << '\n';

    const std::vector<std::pair<const char*, std::vector<std::string>>> starts = {
        {"the menu", {}},
        {"a script", {"--script", script.string()}},
        {"the endless climb left to the player", {"--endless"}},
        {"a level left to the player", {"--level", "1"}},
        {"a replay", {"--replay", replay.string()}},
    };
    for (const auto& [what, start] : starts) {
        SCOPED_TRACE(what);
        std::vector<std::string> arguments = start;
        arguments.insert(arguments.end(), {"--max-seconds", "1.5"});
        int exitCode = -1;
        const double played = Play(arguments, "data", &exitCode);
        EXPECT_GE(played, 1.5);
        EXPECT_LT(played, 1.6);
        EXPECT_EQ(exitCode, 0);
    }
}

} // namespace
} // namespace Torvik::Aeloria
