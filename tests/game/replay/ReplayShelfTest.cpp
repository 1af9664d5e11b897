/*
 * Checks which recorded runs stay on disk and which of them count. Keep stores a finished run as
 * the last one and, when it beats the level's best, as the best too, while KeepDaily holds one
 * climb per day, ranked by height and then score. CheckKept takes the files the game did not vouch
 * for itself, plays them back through a callback, and trusts, drops or sets aside each by the
 * result. The tests work on real files in scratch folders, and the shelf's path methods tell them
 * where to plant or look for a run.
 */
#include "game/replay/ReplayShelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>
#include <vector>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

Replay RunOf(int level, int score, std::uint32_t seed = 0) {
    Replay replay;
    replay.version = "1.0.0";
    replay.level = level;
    replay.score = score;
    replay.seed = seed;
    replay.startFrame = 4;
    replay.frames = 1;
    // One tilt sample for the one frame. Parsing refuses a replay whose tilt does not cover its
    // frames, so without this line no run written here could be loaded again.
    replay.AddTilt(0.0f, false);
    return replay;
}

TEST(ReplayShelf, KeepsTheLastRunAndTheBestOfEachLevel) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-shelf-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left: a failed ASSERT returns from
    // the test before the removal at its end.
    fs::remove_all(folder);
    const ReplayShelf shelf(folder);
    struct Step {
        int level;
        int score;
        std::uint32_t seed;          ///< tells runs of the same score apart
        std::uint32_t bestSeedAfter; ///< the level's kept best run afterwards
    };
    // A lower score and an equal one leave the best alone; another level has its own.
    for (const Step& step :
         {Step{1, 5, 1, 1}, Step{1, 3, 2, 1}, Step{2, 1, 3, 3}, Step{1, 5, 4, 1}, Step{1, 9, 5, 5}}) {
        SCOPED_TRACE("level " + std::to_string(step.level) + ", score " + std::to_string(step.score));
        shelf.Keep(RunOf(step.level, step.score, step.seed));
        // The last run is replaced every time, even when the best stays. After the second step the
        // last run has score 3 while the best is still seed 1 with score 5.
        const eng::Result<Replay> last = ReplayShelf::Load(shelf.LastPath());
        ASSERT_TRUE(last) << last.Message();
        EXPECT_EQ(last->score, step.score);
        const std::optional<Replay> best = shelf.Best(step.level);
        ASSERT_TRUE(best);
        EXPECT_EQ(best->seed, step.bestSeedAfter);
        EXPECT_TRUE(shelf.IsTrusted(step.level)) << "a run this game measured is trusted as it is kept";
    }
    // Five runs on two levels come down to last, best of 1, best of 2 and the trusted list. A
    // pending or set-aside file, or one left over from writing, would make a fifth.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "replays")) {
        ++files;
    }
    EXPECT_EQ(files, 4u) << "the last run, one best per level played and the trusted list, nothing else";
    fs::remove_all(folder);
}

TEST(ReplayShelf, ABestOfAnotherVersionGivesWayToTheNextRun) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-shelf-old-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const ReplayShelf shelf(folder);
    Replay old = RunOf(1, 50);
    old.version = "0.9.0";
    shelf.Keep(old);
    // A differing version outranks the score: the 50 on the shelf would otherwise beat this 2.
    shelf.Keep(RunOf(1, 2));
    const std::optional<Replay> best = shelf.Best(1);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->score, 2) << "this game cannot show the old run, so it no longer stands";
    EXPECT_EQ(best->version, "1.0.0");
    fs::remove_all(folder);
}

TEST(ReplayShelf, FindingAKeptRunTellsNoneKeptFromADamagedFile) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-shelf-find-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const ReplayShelf shelf(folder);
    shelf.Keep(RunOf(1, 7));
    // An output stream does not create folders and fails silently. Without this the daily file
    // would never appear, and the damaged case would look like a day with nothing kept.
    fs::create_directories(shelf.DailyPath("2027-01-04").parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the shelf reads the file.
    std::ofstream(shelf.BestPath(2)) << "{\"replay\": 1, ";
    std::ofstream(shelf.DailyPath("2027-01-04")) << "not a replay";

    // The result has three outcomes: an error for a file that cannot be read, success holding an
    // empty optional for no file, and success holding a run. Hence the two separate checks, first
    // on the result and then on the optional inside it.
    const eng::Result<std::optional<Replay>> kept = shelf.FindBest(1);
    ASSERT_TRUE(kept) << kept.Message();
    ASSERT_TRUE(*kept);
    EXPECT_EQ((*kept)->score, 7);
    for (const eng::Result<std::optional<Replay>>& none :
         {shelf.FindBest(3), shelf.FindDaily("2027-01-05")}) {
        ASSERT_TRUE(none) << "no file kept is no fault: " << none.Message();
        EXPECT_FALSE(*none);
    }
    // One file is JSON cut off in the middle, the other no JSON at all. The fault must open with
    // the file's path, so that a message names the file to look at.
    for (const auto& [damaged, path] :
         {std::pair{shelf.FindBest(2), shelf.BestPath(2)},
          std::pair{shelf.FindDaily("2027-01-04"), shelf.DailyPath("2027-01-04")}}) {
        ASSERT_FALSE(damaged) << path;
        EXPECT_TRUE(damaged.Message().starts_with(path.string() + ": ")) << damaged.Message();
    }
    fs::remove_all(folder);
}

/// A shelf in a scratch folder, and a stand-in playback: a run of seed 100 or more is a forgery
/// whose playback does not reach its claims.
class ShelfCheck : public ::testing::Test {
protected:
    // The test's name in the folder keeps the tests of this fixture apart. The replays folder is
    // made here because Put may write into it before the shelf has kept anything.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            fs::temp_directory_path() / ("aeloria-check-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "replays");
        m_shelf = ReplayShelf(m_folder);
    }
    // Runs even after a failed ASSERT has left the test body, so no scratch folder stays behind.
    void TearDown() override { fs::remove_all(m_folder); }

    /// Writes `replay` to `path` as someone other than the game would: untrusted.
    static void Put(const fs::path& path, const Replay& replay) {
        // Writes around Keep, so the trusted list learns nothing of this file. Binary mode keeps
        // the bytes exactly as ToText made them.
        std::ofstream(path, std::ios::binary) << replay.ToText();
    }
    /// Checks the shelf; returns the seeds played back.
    std::vector<std::uint32_t> Check() const {
        std::vector<std::uint32_t> played;
        // The version matches the one RunOf writes, so its runs are eligible for playback; a run
        // marked 0.9.0 is not. The callback notes the seed before it judges, so refused runs are
        // listed too, in the order they were played.
        m_shelf.CheckKept("1.0.0", "", [&played](const Replay& replay) {
            played.push_back(replay.seed);
            return replay.seed >= 100 ? eng::Check(eng::Error("it claims more than it reaches"))
                                      : eng::Check();
        });
        return played;
    }
    /// The seed of the replay in `path`, or 0 when there is none.
    static std::uint32_t SeedIn(const fs::path& path) {
        const eng::Result<Replay> replay = ReplayShelf::Load(path);
        // An unreadable file also gives 0, so the runs in these tests carry seeds from 1 up.
        return replay ? replay->seed : 0;
    }

    fs::path m_folder;
    ReplayShelf m_shelf{""};
};

TEST_F(ShelfCheck, OnlyRunsWhosePlaybackHoldsAreKeptAndNoneIsPlayedTwice) {
    struct Case {
        const char* what;
        std::optional<Replay> trusted; ///< kept by the game itself
        std::optional<Replay> dropped; ///< written over the best by someone else
        std::optional<Replay> pending;
        std::vector<std::uint32_t> played;
        std::uint32_t bestAfter;    ///< seed of the best afterwards, 0 for none
        std::uint32_t refusedAfter; ///< seed of the run set aside, 0 for none
    };
    Replay otherVersion = RunOf(1, 80, 3);
    otherVersion.version = "0.9.0";
    // Trust belongs to the file's content and not only to the level: seed 107 written over a
    // trusted best is played again. In the last case the best, 108, is played first and refused,
    // which leaves the place empty, so pending seed 6 takes it with a score of only 40.
    const Case cases[] = {
        {"an untrusted best that holds is trusted", {}, RunOf(1, 50, 1), {}, {1}, 1, 0},
        {"an untrusted best that does not hold is set aside", {}, RunOf(1, 5000, 101), {}, {101}, 0, 101},
        {"an edited trusted best is played again", RunOf(1, 50, 1), RunOf(1, 5000, 107), {}, {107}, 0, 107},
        {"a best holding another level's run is set aside unplayed", {}, RunOf(2, 50, 2), {}, {}, 0, 2},
        {"another version's best is left to give way to the next run", {}, otherVersion, {}, {}, 3, 0},
        {"a trusted best is not played", RunOf(1, 50, 1), {}, {}, {}, 1, 0},
        {"a pending run that holds and beats the best takes its place",
         RunOf(1, 50, 1),
         {},
         RunOf(1, 60, 4),
         {4},
         4,
         0},
        {"a pending run that ties the best is dropped", RunOf(1, 50, 1), {}, RunOf(1, 50, 5), {5}, 1, 0},
        {"a pending run that does not hold is set aside",
         RunOf(1, 50, 1),
         {},
         RunOf(1, 5000, 106),
         {106},
         1,
         106},
        {"a pending run stands in for a refused best",
         {},
         RunOf(1, 5000, 108),
         RunOf(1, 40, 6),
         {108, 6},
         6,
         108},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The trusted list lies in this folder as well, so removing it keeps one case's trust from
        // reaching the next.
        fs::remove_all(m_folder / "replays");
        fs::create_directories(m_folder / "replays");
        if (test.trusted) {
            m_shelf.Keep(*test.trusted);
        }
        // Must come after Keep. The other way round, Keep would find an untrusted best and move it
        // to the pending place, and a different case would be tested.
        if (test.dropped) {
            Put(m_shelf.BestPath(1), *test.dropped);
        }
        if (test.pending) {
            Put(m_shelf.PendingPath(1), *test.pending);
        }
        EXPECT_EQ(Check(), test.played);
        EXPECT_EQ(SeedIn(m_shelf.BestPath(1)), test.bestAfter);
        EXPECT_EQ(SeedIn(m_shelf.RefusedPath(1)), test.refusedAfter);
        // Whatever the verdict, the pending place is emptied: the run there has become the best,
        // been dropped or been set aside.
        EXPECT_FALSE(fs::exists(m_shelf.PendingPath(1)));
        // Another version's best stays in place but is neither played nor trusted, so a best on
        // the shelf does not by itself mean trust.
        EXPECT_EQ(m_shelf.IsTrusted(1), test.bestAfter != 0 && test.bestAfter != otherVersion.seed);
        EXPECT_TRUE(Check().empty()) << "the next start plays nothing again";
    }
}

TEST_F(ShelfCheck, ARunKeptOverAnUntrustedBestLeavesItForTheNextStart) {
    Put(m_shelf.BestPath(1), RunOf(1, 5000, 101));
    // The score of 30 takes the place of 5000 because the higher claim is untrusted. That claim is
    // moved to the pending place instead of being deleted, and the check below plays it and sets
    // it aside.
    m_shelf.Keep(RunOf(1, 30, 1));
    EXPECT_EQ(SeedIn(m_shelf.BestPath(1)), 1u)
        << "the untrusted claim of 5000 never stands against a real run";
    EXPECT_TRUE(m_shelf.IsTrusted(1));
    EXPECT_EQ(SeedIn(m_shelf.PendingPath(1)), 101u);
    EXPECT_EQ(Check(), std::vector<std::uint32_t>{101});
    EXPECT_EQ(SeedIn(m_shelf.BestPath(1)), 1u);
    EXPECT_EQ(SeedIn(m_shelf.RefusedPath(1)), 101u);
}

Replay DailyRun(const std::string& date, int height, int score) {
    Replay replay = RunOf(1, score);
    // A day is only valid on an endless run; without the flag the file would be refused when read
    // back.
    replay.endless = true;
    replay.daily = date;
    replay.height = height;
    return replay;
}

TEST(ReplayShelf, KeepsEachDaysBestClimbBesideTheLevels) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-shelf-daily-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const ReplayShelf shelf(folder);
    // A level's run, kept so that the end of the test can show pruning leaves the best and last
    // files alone.
    shelf.Keep(RunOf(1, 4));
    struct Step {
        const char* what;
        Replay run;
        int heightAfter;
        int scoreAfter;
    };
    Replay otherVersion = DailyRun("2027-01-04", 90, 900);
    otherVersion.version = "0.9.0";
    // Height decides first: 9 high with 99 points loses to 10 with 50, and 12 with 5 beats 10 with
    // 60. Points only break a tie in height. A run of another day, or of no day, must not touch
    // this day's best.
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
        // A read fault and a missing file both become an empty optional here, and the assertion
        // below fails on either.
        const std::optional<Replay> best = shelf.FindDaily("2027-01-04").ValueOr(std::nullopt);
        ASSERT_TRUE(best);
        EXPECT_EQ(best->height, step.heightAfter);
        EXPECT_EQ(best->score, step.scoreAfter);
    }
    // A day's best of another version cannot be raced, so the next run of the day replaces it.
    shelf.KeepDaily(otherVersion);
    shelf.KeepDaily(DailyRun("2027-01-04", 1, 1));
    const std::optional<Replay> replaced = shelf.FindDaily("2027-01-04").ValueOr(std::nullopt);
    ASSERT_TRUE(replaced);
    // A height of 1 would have lost to the 12 kept earlier. It stands only because the other
    // version's climb of 90 had taken the place in between.
    EXPECT_EQ(replaced->height, 1);

    // Pruning removes the days not kept, and only daily files.
    shelf.KeepDaily(DailyRun("2027-01-06", 1, 1));
    // The list names the days to keep, not those to remove, so only the 4th goes.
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
