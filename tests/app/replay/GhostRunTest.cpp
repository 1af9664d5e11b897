/*
 * Plays whole headless runs from command-line arguments and compares their traces and what
 * GhostWatch saw in them. Runs are linked through their data folders: one run leaves its replay
 * behind, and a later run in that folder or in a copy of it races the ghost. Seeds are fixed, so
 * equal input must give equal traces, and a difference shows that the ghost or the drawing has
 * reached into play. Each run's results are copied out before its game is destroyed.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/replay/GhostWatch.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "game/replay/ReplayShelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

// Rounding a position to the nearest quantum moves it by at most half of one, so a stored ghost
// may be this far from the character.
constexpr float kHalfQuantum = 0.5f / GhostTrack::kQuantaPerUnit;

/// A scratch folder per test; each run plays headless in a data folder below it.
class GhostRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            fs::temp_directory_path() / ("aeloria-ghost-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    struct Outcome {
        // Stays -1 when the game does not start, so a check for 0 fails in the calling test too.
        int exitCode = -1;
        std::string trace;
        GhostWatch watch;
    };

    /// An autopilot run of level 1 with `seed` for `seconds`, its progress in `data`; drawn at a
    /// small size when `drawn`.
    Outcome Play(const std::string& data, const char* seed, const char* seconds, bool drawn = false) {
        return PlayWith(data, {"--level", "1", "--autopilot", "--seed", seed, "--max-seconds", seconds},
                        drawn);
    }

    /// A headless run with `arguments`, its progress in `data` and its trace in `data`.jsonl.
    Outcome PlayWith(const std::string& data, std::vector<std::string> arguments, bool drawn = false) {
        Outcome outcome;
        // The trace lies beside the data folder and not in it, so CopyData never takes an old
        // trace along.
        const fs::path trace = m_folder / (data + ".jsonl");
        arguments.insert(arguments.end(), {"--headless", "--trace", trace.string(), "--data-dir",
                                           (m_folder / data).string(), "--content", AELORIA_CONTENT_DIR});
        if (drawn) {
            arguments.insert(arguments.end(), {"--size", "180x320"});
        }
        CommandLineResult commandLine = CommandLine::Parse(arguments);
        EXPECT_TRUE(commandLine.ShouldRun()) << commandLine.message;
        // Set on the parsed options directly. A drawn run is still headless but does its drawing,
        // at the small size given above.
        commandLine.options.app.drawNothing = !drawn;
        GameApp game(commandLine.options);
        if (!game.Start()) {
            ADD_FAILURE() << "the game does not start";
            return outcome;
        }
        // Added after Start, when the world exists, and before Run, so that it is there from the
        // first step. The world owns it, hence the copy taken after the run.
        GhostWatch& watch = game.GetWorld().AddService<GhostWatch>();
        outcome.exitCode = game.Run();
        outcome.watch = watch;
        outcome.trace = eng::AtomicFile::Read(trace).value_or("<no trace>");
        return outcome;
    }

    /// Copies the data folder `from` to `to`, leaving out its replays when asked.
    void CopyData(const std::string& from, const std::string& to, bool withReplays = true) const {
        // Clears the target first, so that nothing an earlier run wrote there mixes with the copy.
        fs::remove_all(m_folder / to);
        fs::copy(m_folder / from, m_folder / to, fs::copy_options::recursive);
        if (!withReplays) {
            // Only the replays go; the rest of the progress stays the same, so the ghost is the
            // one difference between the two copies.
            fs::remove_all(m_folder / to / "replays");
        }
    }
    // Level 1 is the level that Play runs.
    fs::path BestOf(const std::string& data) const { return ReplayShelf(m_folder / data).BestPath(1); }

    fs::path m_folder;
};

TEST_F(GhostRun, ARunsTraceIsTheSameWithAndWithoutAGhostDrawnOrNot) {
    // A short best, so that the runs after it climb past its line and cheer.
    ASSERT_EQ(Play("first", "3", "6").exitCode, 0);
    std::string reference;
    for (const bool drawn : {false, true}) {
        for (const bool withGhost : {true, false}) {
            SCOPED_TRACE(std::string(drawn ? "drawn" : "not drawn") + (withGhost ? ", ghost" : ", no ghost"));
            // A fresh copy for each round, because a run stores its own replay and could otherwise
            // change what the next one races.
            CopyData("first", "run", withGhost);
            // Another seed than the best run's, so the character and the ghost take different
            // ways.
            const Outcome run = Play("run", "4", "16", drawn);
            ASSERT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.watch.ghosts, withGhost ? 1 : 0);
            EXPECT_EQ(std::any_of(run.watch.steps.begin(), run.watch.steps.end(),
                                  [](const GhostWatch::Step& step) { return step.seen; }),
                      withGhost);
            EXPECT_EQ(run.watch.cheered, withGhost) << "the line was passed";
            // The first round, not drawn and with a ghost, sets the trace that the other three
            // must match. Looking for a landing makes sure that it holds real play.
            if (reference.empty()) {
                reference = run.trace;
                EXPECT_NE(reference.find("\"event\":\"landing\""), std::string::npos);
            }
            EXPECT_EQ(run.trace, reference);
        }
    }
}

TEST_F(GhostRun, TheGhostStandsWhereTheRecordedCharacterStoodAfterEachStep) {
    ASSERT_EQ(Play("first", "3", "12").exitCode, 0);
    const eng::Result<Replay> best = ReplayShelf::Load(BestOf("first"));
    ASSERT_TRUE(best) << best.Message();
    // About ten seconds of play at 50 steps a second.
    EXPECT_GT(best->ghost.Steps(), 400u);

    // The same seed plays the same run again, so the ghost must cover the character step by step
    // until the recording stopped, two seconds before this run does.
    CopyData("first", "again");
    const Outcome again = Play("again", "3", "14");
    ASSERT_EQ(again.exitCode, 0);
    std::size_t compared = 0;
    for (const GhostWatch::Step& step : again.watch.steps) {
        // Skips the steps before the ghost sets out and those after its track has ended. With a
        // track of 500 steps, 1 to 500 are compared.
        if (step.walked == 0 || step.walked > step.trackSteps) {
            continue;
        }
        ++compared;
        // The extra 1e-4 leaves room for float rounding on top of the quantum.
        ASSERT_NEAR(step.ghost.x, step.player.x, kHalfQuantum + 1e-4f) << "step " << step.walked;
        ASSERT_NEAR(step.ghost.y, step.player.y, kHalfQuantum + 1e-4f) << "step " << step.walked;
        ASSERT_TRUE(step.seen) << "step " << step.walked;
    }
    // Shows that the filter above dropped no step of the track; without it, a ghost that never
    // walked would pass.
    EXPECT_EQ(compared, best->ghost.Steps());
    // Past its track's end it fades out and is gone.
    ASSERT_FALSE(again.watch.steps.empty());
    // The run must outlast the track, or the check that the ghost is gone would prove nothing.
    EXPECT_GT(again.watch.steps.back().walked, best->ghost.Steps());
    EXPECT_FALSE(again.watch.ghostAtTheEnd);
    EXPECT_NEAR(again.watch.lineHeight, best->ghost.Highest(), 1e-6f);
    EXPECT_EQ(again.watch.label, "Best " + std::to_string(best->score));
}

TEST_F(GhostRun, AReplayWithoutAGhostStillPlaysToTheSameTrace) {
    const Outcome recorded = Play("first", "5", "6");
    ASSERT_EQ(recorded.exitCode, 0);
    eng::Json document =
        eng::Json::parse(eng::AtomicFile::Read(ReplayShelf(m_folder / "first").LastPath()).value_or("{}"));
    // erase returns how many keys it removed, so 1 proves that the recording did hold a ghost.
    ASSERT_EQ(document.erase("ghost"), 1u);
    ASSERT_TRUE(eng::AtomicFile::Write(m_folder / "older.json", document.dump(), false));
    // Starts in a data folder of its own without any progress, so the run can draw only on the
    // replay file.
    const Outcome replayed = PlayWith("empty", {"--replay", (m_folder / "older.json").string()});
    ASSERT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.trace, recorded.trace);
}

TEST_F(GhostRun, TheFirstRunOfALevelHasNeitherGhostNorLine) {
    const Outcome first = Play("first", "3", "4");
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.watch.ghosts, 0);
    EXPECT_EQ(first.watch.lines, 0);
}

TEST_F(GhostRun, TheEndlessClimbRacesNoLevelsGhost) {
    ASSERT_EQ(Play("first", "3", "4").exitCode, 0);
    // Uses the folder that already holds a best run of level 1, so a ghost is there to be raced
    // and the mode alone must keep it out.
    const Outcome climb =
        PlayWith("first", {"--endless", "--autopilot", "--seed", "3", "--max-seconds", "4"});
    ASSERT_EQ(climb.exitCode, 0);
    EXPECT_EQ(climb.watch.ghosts, 0);
    EXPECT_EQ(climb.watch.lines, 0);
}

TEST_F(GhostRun, ADamagedGhostIsPassedOverWithAWarningAndTheRunPlays) {
    ASSERT_EQ(Play("first", "3", "4").exitCode, 0);
    std::string text = eng::AtomicFile::Read(BestOf("first")).value_or("");
    eng::Json document = eng::Json::parse(text);
    // Only the track is spoiled, and its spaces are not valid base64. The rest of the document
    // stays readable, so the ghost is passed over for its own sake.
    document["ghost"]["track"] = "not a track";
    ASSERT_TRUE(eng::AtomicFile::Write(BestOf("first"), document.dump(), false));
    std::vector<std::string> warnings;
    // Added after the first run, so only the second run's warnings are counted.
    const int sink = eng::Log::AddSink([&](eng::LogLevel level, std::string_view message) {
        if (level == eng::LogLevel::Warning) {
            warnings.emplace_back(message);
        }
    });
    const Outcome run = Play("first", "4", "4");
    // Removed before the first ASSERT that follows: a failed one returns at once, and the sink
    // would go on writing to a vector that no longer exists.
    eng::Log::RemoveSink(sink);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.watch.ghosts, 0);
    EXPECT_EQ(run.watch.lines, 0);
    // Exactly one warning, so the damage is neither passed over in silence nor reported again and
    // again.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ghost"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("not base64"), std::string::npos) << warnings[0];
    EXPECT_NE(run.trace.find("\"outcome\":\"time limit\""), std::string::npos) << "the run played to its end";
}

} // namespace
} // namespace Torvik::Aeloria
