/*
 * Checks how scripts are read and run and what the trace records. The first test stops at
 * CommandLine::Parse, which already reads the script and reports its errors; the middle two play
 * whole runs through Play and look at the exit code and the trace events; the last builds GameApp
 * by hand from parsed options, because it needs its own arguments and the raw first line of the
 * trace file.
 */
#include "app/flows/FlowFixture.h"

namespace Torvik::Aeloria::test {
namespace {

using ScriptRunTest = FlowFixture;

TEST_F(ScriptRunTest, ABrokenScriptIsRefusedBeforeTheRunNamingItsLine) {
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path script = dataDir / "broken.jsonl";
    // The second line is valid JSON, but its `x` does not belong to a tap, so the message has to
    // carry the script's path and ":2:". The temporary stream closes at the end of the statement,
    // so the text is on disk before Parse opens it.
    std::ofstream(script) << "{\"waitFor\": \"LevelButton\"}\n{\"tap\": \"LevelButton\", \"x\": 3}\n";
    const CommandLineResult result = CommandLine::Parse({"--headless", "--script", script.string()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(
        result.message.starts_with("aeloria: " + script.string() + ":2: field 'x' does not go with 'tap'\n"))
        << result.message;

    const CommandLineResult missing = CommandLine::Parse({"--script", (dataDir / "none.jsonl").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.message.find("none.jsonl: the file is missing"), std::string::npos);

    // Opening the same path again truncates it, so the broken lines are gone and one step remains.
    std::ofstream(script) << "{\"quit\": true}\n";
    const CommandLineResult good = CommandLine::Parse({"--script=" + script.string()});
    ASSERT_TRUE(good.ShouldRun());
    ASSERT_TRUE(good.options.script);
    EXPECT_EQ(good.options.script->Steps().size(), 1u);
}

TEST_F(ScriptRunTest, AStepThatCannotBeDoneEndsTheRunWithAFailure) {
    const FlowRun run = Play(R"({"waitFor": "LevelButton"}
{"tap": "NoSuchButton"}
{"wait": 30})");
    EXPECT_EQ(run.exitCode, eng::InputScriptPlayer::kFailedExitCode);
    ASSERT_FALSE(run.Events("log").empty());
    EXPECT_NE(run.Events("log").back().dump().find("flow:2: no active UI object named 'NoSuchButton'"),
              std::string::npos);
}

TEST_F(ScriptRunTest, TheTraceRecordsSceneLoadsAndSaves) {
    const FlowRun run = Play(R"({"waitFor": "LevelButton"}
{"quit": true})");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Values("scene_loaded", "name"), std::vector<std::string>{"Menu"});
    const std::vector<eng::Json> saves = run.Events("save");
    ASSERT_FALSE(saves.empty()) << "the first launch stores fresh save data";
    EXPECT_GT(saves.front().at("bytes").get<int>(), 100);
}

TEST_F(ScriptRunTest, TheTracesFirstEventNamesTheSeedWhetherChosenOrFresh) {
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path tracePath = dataDir / "trace.jsonl";
    const auto firstEvent = [&](std::vector<std::string> extra) {
        std::vector<std::string> arguments{"--headless",     "--frames",         "3",
                                           "--trace",        tracePath.string(), "--data-dir",
                                           dataDir.string(), "--content",        AELORIA_CONTENT_DIR};
        // The extra arguments go after the common ones, so one helper serves the run with a chosen
        // seed and the run without.
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        CommandLineResult parsed = CommandLine::Parse(arguments);
        parsed.options.app.drawNothing = true;
        {
            GameApp game(parsed.options);
            EXPECT_TRUE(game.Start());
            EXPECT_EQ(game.Run(), 0);
        } // the trace is complete once the game has gone
        std::ifstream file(tracePath);
        std::string line;
        std::getline(file, line);
        const eng::Json event = eng::Json::parse(line);
        // Holds for both calls: a seed drawn by the game itself must also end up in the options
        // and in the trace, so that the run can be repeated.
        EXPECT_EQ(event.at("seed").get<std::uint32_t>(), parsed.options.app.seed);
        return event;
    };
    EXPECT_EQ(firstEvent({"--seed", "77"}).at("seed"), 77);
    const eng::Json fresh = firstEvent({});
    EXPECT_EQ(fresh.at("event"), "session");
}

} // namespace
} // namespace Torvik::Aeloria::test
