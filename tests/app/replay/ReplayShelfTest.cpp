/*
 * Drives a ReplayShelf against a real folder in the temp directory and checks which runs its files
 * hold after each call. Runs are built by RunOf and DailyRun, stored with Keep or KeepDaily, and
 * read back from disk with Load, Best or FindDaily. State builds up inside a test, since its steps
 * share one shelf, so their order is part of what is checked. A folder is removed before and after
 * its test.
 */
#include "app/replay/ReplayShelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

// One frame with one tilt sample, because Replay::Parse refuses a replay whose tilt covers a
// different number of frames than it claims.
Replay RunOf(int level, int score) {
    Replay replay;
    replay.version = "1.0.0";
    replay.level = level;
    replay.score = score;
    replay.startFrame = 4;
    replay.frames = 1;
    replay.AddTilt(0.0f, false);
    return replay;
}

TEST(ReplayShelf, KeepsTheLastRunAndTheBestOfEachLevel) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("aeloria-shelf-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const ReplayShelf shelf(folder);
    struct Step {
        int level;
        int score;
        int bestAfter; ///< the level's kept best score afterwards
    };
    // A lower score and an equal one leave the best alone; another level has its own.
    for (const Step& step : {Step{1, 5, 5}, Step{1, 3, 5}, Step{2, 1, 1}, Step{1, 5, 5}, Step{1, 9, 9}}) {
        SCOPED_TRACE("level " + std::to_string(step.level) + ", score " + std::to_string(step.score));
        shelf.Keep(RunOf(step.level, step.score));
        std::string error;
        const std::optional<Replay> last = ReplayShelf::Load(shelf.LastPath(), error);
        ASSERT_TRUE(last) << error;
        EXPECT_EQ(last->score, step.score);
        const std::optional<Replay> best = shelf.Best(step.level);
        ASSERT_TRUE(best);
        EXPECT_EQ(best->score, step.bestAfter);
    }
    // Five Keep calls on levels 1 and 2 must leave three files: the last run, level 1's best and
    // level 2's best.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "replays")) {
        ++files;
    }
    EXPECT_EQ(files, 3u) << "the last run and one best per level played, nothing else";
    fs::remove_all(folder);
}

TEST(ReplayShelf, ABestOfAnotherVersionGivesWayToTheNextRun) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-shelf-old-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const ReplayShelf shelf(folder);
    // The old run has 50 points and the new one 2, so the new one can only win if the version is
    // weighed before the score.
    Replay old = RunOf(1, 50);
    old.version = "0.9.0";
    shelf.Keep(old);
    shelf.Keep(RunOf(1, 2));
    const std::optional<Replay> best = shelf.Best(1);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->score, 2) << "this game cannot show the old run, so it no longer stands";
    EXPECT_EQ(best->version, "1.0.0");
    fs::remove_all(folder);
}

// The level stays 1 from RunOf. An empty date gives an endless run that belongs to no day.
Replay DailyRun(const std::string& date, int height, int score) {
    Replay replay = RunOf(1, score);
    replay.endless = true;
    replay.daily = date;
    replay.height = height;
    return replay;
}

TEST(ReplayShelf, KeepsEachDaysBestClimbBesideTheLevels) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-shelf-daily-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const ReplayShelf shelf(folder);
    // Puts a last run and a level best on the shelf, so that the pruning below has files it must
    // leave alone.
    shelf.Keep(RunOf(1, 4));
    struct Step {
        const char* what;
        Replay run;
        int heightAfter;
        int scoreAfter;
    };
    Replay otherVersion = DailyRun("2027-01-04", 90, 900);
    otherVersion.version = "0.9.0";
    // Height decides first and score only breaks a tie: 10 high with 60 points replaces 10 with
    // 50, then 12 with 5 replaces that, while 9 with 99 changes nothing. The last two steps leave
    // 2027-01-04 alone.
    const Step steps[] = {
        {"the first", DailyRun("2027-01-04", 10, 50), 10, 50},
        {"lower", DailyRun("2027-01-04", 9, 99), 10, 50},
        {"as high, more points", DailyRun("2027-01-04", 10, 60), 10, 60},
        {"higher", DailyRun("2027-01-04", 12, 5), 12, 5},
        {"another day", DailyRun("2027-01-05", 1, 1), 12, 5},
        {"an endless run", DailyRun("", 50, 500), 12, 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        shelf.KeepDaily(step.run);
        std::string error;
        const std::optional<Replay> best = shelf.FindDaily("2027-01-04", error);
        ASSERT_TRUE(best) << error;
        EXPECT_EQ(best->height, step.heightAfter);
        EXPECT_EQ(best->score, step.scoreAfter);
    }
    // A day's best of another version cannot be raced, so the next run of the day replaces it.
    shelf.KeepDaily(otherVersion);
    // Height 1 would lose to the 12 kept by the steps, so it wins only because the 90 of the other
    // version took that place first.
    shelf.KeepDaily(DailyRun("2027-01-04", 1, 1));
    std::string error;
    ASSERT_TRUE(shelf.FindDaily("2027-01-04", error));
    EXPECT_EQ(shelf.FindDaily("2027-01-04", error)->height, 1);

    // Pruning removes the days not kept, and only daily files.
    shelf.KeepDaily(DailyRun("2027-01-06", 1, 1));
    // The list names the days to keep, so 2027-01-04 goes because it is absent from it.
    shelf.PruneDaily({"2027-01-05", "2027-01-06"});
    EXPECT_FALSE(fs::exists(shelf.DailyPath("2027-01-04")));
    EXPECT_TRUE(fs::exists(shelf.DailyPath("2027-01-05")));
    EXPECT_TRUE(fs::exists(shelf.DailyPath("2027-01-06")));
    EXPECT_TRUE(fs::exists(shelf.BestPath(1)));
    EXPECT_TRUE(fs::exists(shelf.LastPath()));
    fs::remove_all(folder);
}

} // namespace
} // namespace Torvik::Aeloria
