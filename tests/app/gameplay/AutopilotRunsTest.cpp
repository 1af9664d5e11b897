/*
 * Lets the autopilot play whole headless runs and checks the rules of the game against the trace
 * each run leaves. Play starts the app in a scratch folder, runs it to its end and parses the
 * trace file into events, while EdgeWatch measures from inside the run how far the character
 * strays sideways. The suite's tests share one cached set of runs, one per seed, and the remaining
 * tests play runs of their own for drawing and for a level without a goal.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/trace/Trace.h"
#include "game/player/Player.h"
#include "game/run/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

/// Watches the character every frame of the live run: how far it came from the view's centre line.
class EdgeWatch : public eng::WorldService {
public:
    // Largest distance from x = 0 on either side, so -3 and 3 count alike. It only grows, and it
    // counts only frames in which a living character is in a run being played.
    float widest = 0.0f;
    void OnFrameEnd(eng::World&) override {
        const GameManager* run = GameManager::Ins();
        const Player* player = run ? run->GetPlayer() : nullptr;
        if (player && !player->IsDead() && run->state == GameState::Playing) {
            widest = std::max(widest, std::abs(player->GetTransform().Position().x));
        }
    }
};

/// One headless autopilot run (of level 1 unless told), drawn or not: its trace lines and what
/// the edge watch saw.
struct PlayedRun {
    std::vector<eng::Json> events;
    std::string text;
    float widestX = 0.0f;

    std::vector<eng::Json> Of(const std::string& name) const {
        std::vector<eng::Json> found;
        for (const eng::Json& event : events) {
            if (event.value("event", "") == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    // Takes the last autopilot_end event. A trace without one gives an empty string, which matches
    // no expected outcome.
    std::string Outcome() const {
        const std::vector<eng::Json> ends = Of("autopilot_end");
        return ends.empty() ? "" : ends.back().value("outcome", "");
    }
};

PlayedRun Play(std::uint32_t seed, int level = 1, float maxSeconds = 60.0f,
               const fs::path& contentDir = AELORIA_CONTENT_DIR, bool drawing = false) {
    // The process id keeps test processes running side by side apart. Two runs of one seed within
    // a process share the folder, so it is emptied before each.
    const fs::path folder = fs::temp_directory_path() /
                            ("aeloria-autopilot-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    fs::remove_all(folder);
    fs::create_directories(folder);
    CommandLineOptions options;
    options.app.headless = true;
    options.app.drawNothing = !drawing;
    // Five seconds beyond the autopilot's own limit at 60 frames a second, so that limit comes
    // first and this one is a backstop: 60 s gives (60 + 5) * 60 = 3900 frames.
    options.app.maxFrames = static_cast<std::uint64_t>((maxSeconds + 5.0f) * 60.0f);
    options.app.seed = seed;
    options.app.contentDir = contentDir;
    options.app.dataDir = (folder / "data").string();
    options.level = level;
    options.autopilot = true;
    options.maxSeconds = maxSeconds;
    options.tracePath = (folder / "trace.jsonl").string();
    PlayedRun run;
    {
        // The inner block destroys the app before the trace file is read. The watch is reached
        // through the app's world, so its result is copied out while the app still exists.
        GameApp app(options);
        EXPECT_TRUE(app.Start());
        EdgeWatch& watch = app.GetWorld().AddService<EdgeWatch>();
        app.Run();
        run.widestX = watch.widest;
    }
    std::ifstream file(options.tracePath);
    std::stringstream text;
    text << file.rdbuf();
    run.text = text.str();
    std::istringstream lines(run.text);
    for (std::string line; std::getline(lines, line);) {
        run.events.push_back(eng::ParseJson(line).ValueOr({}));
    }
    fs::remove_all(folder);
    return run;
}

class AutopilotRuns : public ::testing::Test {
protected:
    static constexpr int kSeeds = 10;
    /// Every run of the suite, played once for all the checks below.
    static std::map<std::uint32_t, PlayedRun>& Runs() {
        // The static's initialiser plays the runs on first use, and later calls return the same
        // map. A process that executes just one of these tests still plays all the seeds. Tests
        // must not change the map, as the others read it too.
        static std::map<std::uint32_t, PlayedRun> runs = [] {
            std::map<std::uint32_t, PlayedRun> played;
            for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
                played.emplace(seed, Play(seed));
            }
            return played;
        }();
        return runs;
    }
};

TEST_F(AutopilotRuns, CompleteLevelOneInMostSeeds) {
    int completed = 0;
    for (const auto& [seed, run] : Runs()) {
        // The comparison adds 1 for a completed run and 0 for any other outcome.
        completed += run.Outcome() == "Completed";
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + run.Outcome());
    }
    EXPECT_GE(completed, 6) << "of " << kSeeds;
}

TEST_F(AutopilotRuns, TheSeedVariesTheHandOnTheLevelsOneLayout) {
    const auto platforms = [](const PlayedRun& run) {
        std::vector<eng::Json> placed;
        // Each event is copied because its time and frame are erased: they tell when this run
        // reached the platform, not where the platform lies.
        for (eng::Json event : run.Of("platform_spawned")) {
            event.erase("t");
            event.erase("frame");
            placed.push_back(std::move(event));
        }
        return placed;
    };
    const PlayedRun& first = Runs().at(1);
    const std::vector<eng::Json> firstPlatforms = platforms(first);
    ASSERT_FALSE(first.Of("run_start").empty());
    std::set<std::string> hands;
    for (const auto& [seed, run] : Runs()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_FALSE(run.Of("run_start").empty());
        EXPECT_EQ(run.Of("run_start").front().at("layoutSeed"),
                  first.Of("run_start").front().at("layoutSeed"));
        const std::vector<eng::Json> placed = platforms(run);
        // Runs climb to different heights over the same chain of platforms.
        const std::size_t common = std::min(placed.size(), firstPlatforms.size());
        // Only the shared beginning is compared, so 30 platforms against 42 compares the first 30.
        // The minimum length keeps two nearly empty lists from counting as equal.
        ASSERT_GT(common, 10u);
        EXPECT_TRUE(std::equal(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(common),
                               firstPlatforms.begin()));
        // Keeps the trace from the first Playing state on, so that differences written before play
        // began do not count as a different hand. The set drops duplicates, so its size is the
        // number of distinct runs.
        hands.insert(run.text.substr(run.text.find("\"run_state\",\"state\":\"Playing\"")));
    }
    EXPECT_GT(hands.size(), static_cast<std::size_t>(kSeeds / 2)) << "the seeds steer alike";
}

TEST_F(AutopilotRuns, PlatformsFollowTheRunsSettings) {
    for (const auto& [seed, run] : Runs()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<eng::Json> starts = run.Of("run_start");
        ASSERT_EQ(starts.size(), 1u);
        const eng::Json& settings = starts.front();
        const float minGap = settings["minYspawnPos"];
        const float maxGap = settings["maxYspawnPos"];
        // Platform centres keep the spawn offset away from the view's edge: a half width of 5 with
        // an offset of 1 would allow x from -4 to 4.
        const float reach = settings["halfViewWidth"].get<float>() - settings["xSpawnOffset"].get<float>();
        const std::vector<eng::Json> platforms = run.Of("platform_spawned");
        ASSERT_GT(platforms.size(), 10u);
        for (std::size_t i = 0; i < platforms.size(); ++i) {
            // Ids count up from 0 in spawning order, so a skipped, repeated or reordered platform
            // shows here.
            EXPECT_EQ(platforms[i]["id"], static_cast<int>(i));
            EXPECT_LE(std::abs(platforms[i]["x"].get<float>()), reach + 1e-4f);
            // The first platform has none below it, so gaps start at the second. The small
            // tolerance absorbs float rounding.
            if (i > 0) {
                const float gap = platforms[i]["y"].get<float>() - platforms[i - 1]["y"].get<float>();
                EXPECT_GE(gap, minGap - 1e-4f) << "platform " << i;
                EXPECT_LE(gap, maxGap + 1e-4f) << "platform " << i;
            }
        }
    }
}

TEST_F(AutopilotRuns, ScoreAddsUpAndCompletesExactlyAtTheGoal) {
    for (const auto& [seed, run] : Runs()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::set<int> scored;
        for (const eng::Json& landing : run.Of("landing")) {
            if (landing["scored"]) {
                // insert reports false in second when the id is already present, which is how a
                // platform scored twice is caught.
                EXPECT_TRUE(scored.insert(landing["platformId"].get<int>()).second)
                    << "platform " << landing["platformId"] << " scored twice";
            }
        }
        int total = 0;
        for (const eng::Json& score : run.Of("score")) {
            total += score["added"].get<int>();
            // Checked at every event rather than only at the end: after adding 2 and then 3, the
            // second event must say 5.
            EXPECT_EQ(score["total"], total);
        }
        const std::vector<eng::Json> ends = run.Of("run_end");
        ASSERT_EQ(ends.size(), 1u) << run.Outcome();
        EXPECT_EQ(ends.front()["score"], total);
        // Level 1's goal.
        const int goal = 60;
        // Comparing the two truths checks both directions: completing with 59 fails, and so does
        // reaching 60 and ending in another state.
        EXPECT_EQ(ends.front()["state"] == "Completed", total >= goal) << "score " << total;
    }
}

TEST_F(AutopilotRuns, TheCharacterStaysOneUnitInsideTheView) {
    for (const auto& [seed, run] : Runs()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<eng::Json> starts = run.Of("run_start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_LE(run.widestX, starts.front()["halfViewWidth"].get<float>() - 1.0f + 1e-3f);
    }
}

TEST_F(AutopilotRuns, SameSeedSameTrace) {
    // A fresh run against the cached one, so the app must also carry nothing over from the runs
    // played earlier in the same process.
    const PlayedRun again = Play(3);
    EXPECT_EQ(again.text, Runs().at(3).text);
}

// Drawing reads the game and never steers it: a drawn run and one without drawing leave the
// same trace, byte for byte. A short run keeps the drawn one cheap.
TEST(AutopilotDrawing, ADrawnRunLeavesTheSameTraceAsOneWithoutDrawing) {
    // Both runs use the same scratch folder, one after the other. That works because the trace
    // text is already in memory when the second run empties it.
    const PlayedRun drawn = Play(5, 1, 6.0f, AELORIA_CONTENT_DIR, true);
    const PlayedRun undrawn = Play(5, 1, 6.0f, AELORIA_CONTENT_DIR, false);
    ASSERT_FALSE(drawn.Of("platform_spawned").empty());
    EXPECT_EQ(drawn.text, undrawn.text);
}

TEST(AutopilotGoalZero, ALevelWithoutAGoalCompletesAsItStartsAndTheRunEnds) {
    // The level is edited in a copy, so the shipped content stays as it is for the other tests.
    const fs::path content = fs::temp_directory_path() / ("aeloria-goal-zero-" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::copy(AELORIA_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path level = content / "levels" / "level_01.json";
    // The file is read completely, and its stream closed, before the same path is opened for
    // writing, which empties it.
    eng::Json definition = eng::Json::parse(std::ifstream(level));
    definition["scoreRequired"] = 0;
    std::ofstream(level) << definition.dump(2);

    const float maxSeconds = 30.0f;
    const PlayedRun run = Play(1, 1, maxSeconds, content);
    // Removed before the checks, so a failing assertion leaves no copy behind.
    fs::remove_all(content);
    EXPECT_EQ(run.Outcome(), "Completed");
    const std::vector<eng::Json> ends = run.Of("run_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends.front()["state"], "Completed");
    EXPECT_EQ(ends.front()["score"], 0);
    // Well below the 30 second limit, so an autopilot that merely ran out of time cannot pass.
    EXPECT_LT(run.Of("autopilot_end").front()["t"].get<float>(), 10.0f) << "the autopilot left soon after";
}

} // namespace
} // namespace Torvik::Aeloria
