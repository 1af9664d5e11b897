#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace Torvik::Aeloria {
namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
    const CommandLineResult result = CommandLine::Parse(
        {"--headless", "--frames", "30", "--seed=7", "--screenshot", "out.png", "--data-dir", "/tmp/d",
         "--content", "/tmp/c", "--size", "720x1280", "--safe-area", "0,90,0,40.5"});
    ASSERT_TRUE(result.ShouldRun()) << result.message;
    const eng::ApplicationSettings& app = result.options.app;
    EXPECT_TRUE(app.headless);
    EXPECT_EQ(app.maxFrames, 30u);
    EXPECT_EQ(app.seed, 7u);
    EXPECT_EQ(app.screenshotPath, "out.png");
    EXPECT_EQ(app.dataDir, "/tmp/d");
    EXPECT_EQ(app.contentDir, "/tmp/c");
    EXPECT_EQ(app.width, 720);
    EXPECT_EQ(app.height, 1280);
    EXPECT_EQ(app.safeArea, (eng::SafeAreaInsets{0.0f, 90.0f, 0.0f, 40.5f}));
}

TEST(CommandLineTest, TheEndlessClimbTakesTheAutopilotInsteadOfALevel) {
    const CommandLineResult result = CommandLine::Parse({"--headless", "--endless", "--autopilot"});
    ASSERT_TRUE(result.ShouldRun()) << result.message;
    EXPECT_TRUE(result.options.endless);
    EXPECT_EQ(result.options.level, 0);
    EXPECT_TRUE(result.options.app.fixedFrames);
    EXPECT_GT(result.options.app.maxFrames, 0u) << "the run decides when to quit";
}

TEST(CommandLineTest, NoDrawRunsHeadlessWithoutPictures) {
    const CommandLineResult result = CommandLine::Parse({"--no-draw", "--headless"});
    ASSERT_TRUE(result.ShouldRun()) << result.message;
    EXPECT_TRUE(result.options.app.headless);
    EXPECT_TRUE(result.options.app.drawNothing);

    const std::filesystem::path script = std::filesystem::temp_directory_path() / "aeloria-nodraw-shot.jsonl";
    std::ofstream(script) << "{\"screenshot\": \"x.png\"}\n";
    const CommandLineResult refused =
        CommandLine::Parse({"--headless", "--no-draw", "--script", script.string()});
    std::filesystem::remove(script);
    EXPECT_EQ(refused.exitCode, CommandLineResult::kUsageError);
    EXPECT_NE(refused.message.find("--no-draw draws no picture"), std::string::npos) << refused.message;
}

TEST(CommandLineTest, ReducedMotionIsForThisStartOnly) {
    EXPECT_FALSE(CommandLine::Parse({"--headless"}).options.reducedMotion);
    const CommandLineResult result = CommandLine::Parse({"--headless", "--reduced-motion"});
    ASSERT_TRUE(result.ShouldRun()) << result.message;
    EXPECT_TRUE(result.options.reducedMotion);
    EXPECT_NE(CommandLine::Usage().find("--reduced-motion"), std::string::npos);
}

TEST(CommandLineTest, HelpPrintsTheUsageAndExitsCleanly) {
    const CommandLineResult result = CommandLine::Parse({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.message.find("--screenshot FILE.png"), std::string::npos);
    EXPECT_NE(result.message.find("--safe-area"), std::string::npos);
}

TEST(CommandLineTest, MistakesExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option --fly"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--frames", "12abc"}, "--frames needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--layout-seed", "-1"}, "--layout-seed needs a whole number"},
        {{"--size", "1080"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x100"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "100x100x1"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "99999x100"}, "--size needs WIDTHxHEIGHT"},
        {{"--safe-area", "1,2,3"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "0,-5,0,0"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "600,0,600,0"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--content", ""}, "--content needs a folder"},
        {{"--no-draw"}, "--no-draw needs --headless"},
        {{"--headless", "--no-draw=1"}, "--no-draw takes no value"},
        {{"--headless", "--no-draw", "--screenshot", "x.png"}, "--no-draw draws no picture"},
        {{"--replay", "/no/such/replay.json"}, "--replay: cannot read /no/such/replay.json"},
        {{"--export", "a.json", "--import", "b.json"}, "--export and --import cannot go together"},
        {{"--import="}, "--import needs a file name"},
        {{"--autopilot"}, "--autopilot needs --level N or --endless"},
        {{"--endless", "--level", "2"}, "--endless and --level cannot go together"},
        {{"--endless=1"}, "--endless takes no value"},
        {{"--reduced-motion=on"}, "--reduced-motion takes no value"},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = CommandLine::Parse(c.arguments);
        EXPECT_EQ(result.exitCode, CommandLineResult::kUsageError) << c.arguments[0];
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("Usage: aeloria"), std::string::npos) << c.arguments[0];
    }
}

TEST(CommandLineTest, WithoutASeedRunsDifferButTheAutopilotRepeats) {
    std::set<std::uint32_t> seeds;
    for (int i = 0; i < 4; ++i) {
        const CommandLineResult fresh = CommandLine::Parse({"--headless"});
        EXPECT_FALSE(fresh.options.seedGiven);
        seeds.insert(fresh.options.app.seed);
    }
    EXPECT_GT(seeds.size(), 1u) << "four draws from the system's entropy all alike";
    EXPECT_EQ(CommandLine::Parse({"--level", "2", "--autopilot"}).options.app.seed, 5489u);
    EXPECT_EQ(CommandLine::Parse({"--level", "2", "--autopilot", "--seed", "9"}).options.app.seed, 9u);
}

TEST(CommandLineTest, ABrokenScriptSaysWhatIsWrongWithoutTheUsage) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "aeloria-cl-broken.jsonl";
    std::ofstream(path) << "{\"wiat\": 1}\n";
    const CommandLineResult result = CommandLine::Parse({"--script", path.string()});
    std::filesystem::remove(path);
    EXPECT_EQ(result.exitCode, CommandLineResult::kUsageError);
    EXPECT_NE(result.message.find(":1: unknown field 'wiat'"), std::string::npos) << result.message;
    EXPECT_EQ(result.message.find("Usage: aeloria"), std::string::npos) << result.message;
}

} // namespace
} // namespace Torvik::Aeloria
