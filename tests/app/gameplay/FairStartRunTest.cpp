/*
 * Checks on real autopilot runs that a climb opens gently and introduces its dangers one at a
 * time. PlacedPlatforms plays one run and collects the platforms from its trace in spawning order.
 * The test then walks that list from the bottom up: platforms near the start must be plain and
 * close to the first, and above them the first platform to carry each deadly thing must be plain,
 * with nothing deadly directly before or after it.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Json.h"
#include "game/player/PlayerTuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace Torvik::Aeloria::test {
namespace {

namespace fs = std::filesystem;

/// The platforms a seeded autopilot run of the game's own content placed, in order.
std::vector<eng::Json> PlacedPlatforms(int level, std::uint32_t layoutSeed) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-fair-start-" + std::to_string(::getpid()) +
                                                         "-" + std::to_string(level));
    fs::remove_all(folder);
    fs::create_directories(folder);
    CommandLineOptions options;
    options.app.headless = true;
    options.app.drawNothing = true;
    options.app.seed = 1;
    options.app.contentDir = AELORIA_CONTENT_DIR;
    options.app.dataDir = (folder / "data").string();
    // 3600 frames, or 60 seconds at 60 frames a second, which leaves ten seconds beyond the
    // autopilot's own limit.
    options.app.maxFrames = 60 * 60;
    options.level = level;
    // Level 0 in the test parameters selects the endless climb.
    options.endless = level == 0;
    options.layoutSeed = layoutSeed;
    options.autopilot = true;
    options.maxSeconds = 50.0f;
    options.tracePath = (folder / "trace.jsonl").string();
    {
        GameApp app(options);
        EXPECT_TRUE(app.Start());
        app.Run();
    }
    std::vector<eng::Json> platforms;
    std::ifstream file(options.tracePath);
    for (std::string line; std::getline(file, line);) {
        eng::Result<eng::Json> event = eng::ParseJson(line);
        // Lines that do not parse are skipped. The object check must come before value(), which
        // throws on any other kind of JSON.
        if (event && event->is_object() && event->value("event", "") == "platform_spawned") {
            platforms.push_back(std::move(*event));
        }
    }
    fs::remove_all(folder);
    return platforms;
}

// A platform without a threat field reads as an empty string and so is not deadly.
bool IsDeadly(const eng::Json& platform) {
    return platform.value("threat", "") == "deadly";
}

// Levels 12 and 20 and the endless climb, on layouts dense with enemies and traps.
class FairStartRun : public ::testing::TestWithParam<std::pair<int, std::uint32_t>> {};

TEST_P(FairStartRun, OpensOnPlainSafePlatformsAndMeetsEachDangerAloneOnAPlainOne) {
    const auto [level, layoutSeed] = GetParam();
    const std::vector<eng::Json> platforms = PlacedPlatforms(level, layoutSeed);
    ASSERT_GT(platforms.size(), 20u);
    const float firstY = platforms.front()["y"].get<float>();
    std::set<std::string> met;
    int opening = 0;
    // Starts at 1 because the first platform is the reference for height and reach, which also
    // makes i - 1 valid below.
    for (std::size_t i = 1; i < platforms.size(); ++i) {
        const eng::Json& platform = platforms[i];
        SCOPED_TRACE(platform.dump());
        if (platform["y"].get<float>() - firstY < PlayerTuning::OpeningHeight()) {
            ++opening;
            EXPECT_EQ(platform["kind"], "None");
            EXPECT_FALSE(platform.contains("threat"));
            EXPECT_LE(std::abs(platform["x"].get<float>() - platforms.front()["x"].get<float>()),
                      PlayerTuning::kOpeningReach + 1e-4f);
            continue;
        }
        // Only the first deadly platform for each carried name gets past this line. The order
        // matters: a platform that is not deadly is skipped before the insert, so it cannot mark
        // its load as already met. If the same name turns up deadly at platforms 14 and 19, only
        // 14 is checked.
        if (!IsDeadly(platform) || !met.insert(platform["carries"].get<std::string>()).second) {
            continue;
        }
        EXPECT_EQ(platform["kind"], "None") << "a first meeting is on a plain platform";
        EXPECT_FALSE(IsDeadly(platforms[i - 1])) << "nothing deadly just below it";
        // The last platform placed has no neighbour above it to check.
        if (i + 1 < platforms.size()) {
            EXPECT_FALSE(IsDeadly(platforms[i + 1])) << "nothing deadly just above it";
        }
    }
    // These two counts keep the test from passing on a run where the loop's checks hardly ever
    // applied.
    EXPECT_GE(opening, 6);
    EXPECT_GE(met.size(), 1u) << "the run meets dangers at all";
}

INSTANTIATE_TEST_SUITE_P(Levels, FairStartRun,
                         ::testing::Values(std::pair{12, 9u}, std::pair{20, 3u}, std::pair{0, 1u}));

} // namespace
} // namespace Torvik::Aeloria::test
