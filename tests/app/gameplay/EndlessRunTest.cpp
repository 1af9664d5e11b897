/*
 * Plays the endless climb headless with the autopilot and checks its platforms, its saved records
 * and its repeatability. The fixture's Play runs the app on a named data folder and returns the
 * trace as events, and Saved reads the progress that run left in the same folder. Reusing a folder
 * name therefore carries progress from run to run, while a new name starts afresh. The platform
 * test loads the shipped curve separately and holds the placed platforms against it.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Json.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "game/run/GameContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

/// A scratch folder for headless endless runs, removed afterwards.
class EndlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests apart, whether they run in one process or
        // in several at once.
        m_folder = fs::temp_directory_path() /
                   ("aeloria-endless-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    /// One autopilot run of the endless climb with `seed`, its progress in `data`; its trace lines.
    std::vector<eng::Json> Play(const std::string& seed, const std::string& data) {
        const fs::path trace = m_folder / ("trace-" + seed + ".jsonl");
        // The options go through the command line's own parser, so these runs also depend on the
        // flags being understood as written.
        CommandLineResult line = CommandLine::Parse(
            {"--headless", "--no-draw", "--endless", "--autopilot", "--seed", seed, "--data-dir",
             (m_folder / data).string(), "--content", AELORIA_CONTENT_DIR, "--trace", trace.string()});
        EXPECT_TRUE(line.ShouldRun()) << line.message;
        GameApp game(line.options);
        EXPECT_TRUE(game.Start());
        EXPECT_EQ(game.Run(), 0);
        m_traceText = eng::AtomicFile::Read(trace).value_or("");
        std::vector<eng::Json> events;
        std::istringstream lines(m_traceText);
        for (std::string text; std::getline(lines, text);) {
            // Throws on a line that is not valid JSON, which fails the test instead of dropping
            // the line.
            events.push_back(eng::Json::parse(text));
        }
        return events;
    }

    /// The save document kept in `data`.
    eng::Json Saved(const std::string& data) const {
        // The save document is stored as a string inside the outer JSON, so it has to be parsed a
        // second time. A missing file throws at value().
        const eng::Json store =
            eng::Json::parse(eng::AtomicFile::Read(m_folder / data / "prefs.json").value());
        return eng::Json::parse(store["GameData"].get<std::string>());
    }

    static std::vector<eng::Json> Of(const std::vector<eng::Json>& events, const std::string& name) {
        std::vector<eng::Json> found;
        for (const eng::Json& event : events) {
            if (event.value("event", "") == name) {
                found.push_back(event);
            }
        }
        return found;
    }

    fs::path m_folder;
    // Raw trace of the latest Play. The next call overwrites it, so a test that compares two runs
    // must copy the first.
    std::string m_traceText;
};

EndlessCurve ShippedCurve() {
    GameContent content;
    // Loading content needs a template for each name it asks for. Bare objects are enough here,
    // since only the curve is used and no run is played with them.
    const auto anyTemplate = [](const std::string& name) {
        return eng::MakeTemplate(
            name, [name](eng::World& world) -> eng::GameObject& { return world.CreateObject(name); });
    };
    const eng::Check loaded = LoadGameContent(AELORIA_CONTENT_DIR, anyTemplate, content);
    EXPECT_TRUE(loaded) << loaded.Message();
    return content.endlessCurve;
}

TEST_F(EndlessRun, NeverCompletesAndPlacesEachPlatformByTheCurveAtItsHeight) {
    const std::vector<eng::Json> events = Play("5", "data");
    for (const eng::Json& state : Of(events, "run_state")) {
        EXPECT_NE(state.value("state", ""), "Completed");
    }
    const std::vector<eng::Json> ends = Of(events, "run_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].value("state", ""), "Gameover");
    EXPECT_GT(ends[0].value("height", 0), 50) << "the climb went some way before it ended";

    const EndlessCurve curve = ShippedCurve();
    const std::vector<eng::Json> platforms = Of(events, "platform_spawned");
    ASSERT_GT(platforms.size(), 40u);
    // The curve is read by height above the first platform, not by world position.
    const float firstY = platforms[0].value("y", 0.0f);
    bool reachedStretchTwo = false;
    for (std::size_t i = 1; i < platforms.size(); ++i) {
        const float below = platforms[i - 1].value("y", 0.0f);
        // The settings are taken at the lower platform, where the gap begins. With the first
        // platform at -3 and the lower one at 7, the curve is read at height 10.
        const EndlessSettings at = curve.At(below - firstY);
        const float gap = platforms[i].value("y", 0.0f) - below;
        EXPECT_GE(gap, at.minYspawnPos - 1e-3f) << "platform " << i;
        EXPECT_LE(gap, at.maxYspawnPos + 1e-3f) << "platform " << i;
        // Every bonus is counted with the multiplier of its height.
        const int bonus = platforms[i].value("scoreBonus", 0);
        // With a multiplier of 3, bonuses of 0, 3 and 6 pass and 4 fails. A platform without a
        // bonus counts as 0 and passes.
        EXPECT_EQ(bonus % at.bonusMultiplier, 0) << "platform " << i;
        reachedStretchTwo = reachedStretchTwo || at.bonusMultiplier > 1;
    }
    EXPECT_TRUE(reachedStretchTwo) << "the run climbed past the curve's first point";
}

TEST_F(EndlessRun, KeepsTheBestHeightRaisesItOnlyAndCountsTheScoreForTheQuests) {
    const std::vector<eng::Json> first = Play("5", "data");
    // The fallback of -1 is no real height or score, so a field absent from the trace does not
    // look like a result of 0.
    const int firstHeight = Of(first, "run_end").at(0).value("height", -1);
    const int firstScore = Of(first, "run_end").at(0).value("score", -1);
    EXPECT_TRUE(Of(first, "run_end").at(0).value("best", false)) << "the first climb is the best";
    eng::Json saved = Saved("data");
    EXPECT_EQ(saved.value("endlessBestHeight", -1), firstHeight);
    // Quest 1 of the shipped list counts the score a run reaches.
    EXPECT_EQ(saved["questDatas"][1].value("amount", -1), firstScore);
    EXPECT_EQ(saved["levelDatas"][0].value("bestScore", -1), 0) << "the climb is no level's run";

    int best = firstHeight;
    // All these runs share the first run's data folder, so each one meets the best height saved so
    // far.
    for (const char* seed : {"2", "9", "13"}) {
        const std::vector<eng::Json> again = Play(seed, "data");
        const int height = Of(again, "run_end").at(0).value("height", -1);
        // Strictly higher is needed: with a best of 120, another climb to 120 must report false.
        // The fallback is true, so a run that sets no record has to say so explicitly.
        EXPECT_EQ(Of(again, "run_end").at(0).value("best", true), height > best) << "seed " << seed;
        best = std::max(best, height);
        EXPECT_EQ(Saved("data").value("endlessBestHeight", -1), best) << "seed " << seed;
    }
}

TEST_F(EndlessRun, TheSameSeedGivesTheSameTrace) {
    // Separate data folders, so the second run does not start from progress the first one saved.
    Play("8", "first");
    const std::string first = m_traceText;
    Play("8", "second");
    // Two traces that could not be read would both be empty and compare equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, m_traceText);
}

} // namespace
} // namespace Torvik::Aeloria
