/*
 * Checks which replays the shelf keeps on disk: the newest run, and for each level the best score
 * so far. RunOf makes up small replays, Keep files them, and the tests read them back through
 * LastPath and Best. Each test works in a temporary folder of its own, emptied before use and
 * removed at the end.
 */
#include "app/replay/ReplayShelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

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
        // For level 1, a score of 3 after a 5 becomes the last run but leaves 5 as the best; the 9
        // at the end replaces both.
        shelf.Keep(RunOf(step.level, step.score));
        std::string error;
        const std::optional<Replay> last = ReplayShelf::Load(shelf.LastPath(), error);
        ASSERT_TRUE(last) << error;
        EXPECT_EQ(last->score, step.score);
        const std::optional<Replay> best = shelf.Best(step.level);
        ASSERT_TRUE(best);
        EXPECT_EQ(best->score, step.bestAfter);
    }
    std::size_t files = 0;
    // One last run plus the bests of levels 1 and 2 makes three, so a temporary or duplicate file
    // left behind would show.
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
    // By score alone 50 would beat 2, so it is the differing version that makes the old best give
    // way.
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

} // namespace
} // namespace Torvik::Aeloria
