/*
 * Checks how a list of argument strings turns into either the options a run starts with or an exit
 * code and a message. Each test passes the arguments straight to CommandLine::Parse, so no game
 * starts, then reads the options back or searches the message for a fragment. Refusals are kept as
 * tables of arguments and expected reason, walked by one loop. Parse opens a script or replay
 * while parsing, so tests that need a valid one write it to the temporary directory first and
 * delete it after the parse.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace Torvik::Aeloria {
namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
    // Both spellings are mixed on purpose: "--seed=7" carries its value in the same string, while
    // "--frames", "30" takes it from the next one.
    const CommandLineResult result = CommandLine::Parse(
        {"--headless", "--frames", "30", "--seed=7", "--screenshot", "out.png", "--data-dir", "/tmp/d",
         "--content", "/tmp/c", "--size", "720x1280", "--safe-area", "0,90,0,40.5", "--language", "pt-BR"});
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
    // The four numbers keep the order left, top, right, bottom. 40.5 has an exact float form, so
    // comparing for equality holds.
    EXPECT_EQ(app.safeArea, (eng::SafeAreaInsets{0.0f, 90.0f, 0.0f, 40.5f}));
    EXPECT_EQ(result.options.language, "pt-BR");
}

TEST(CommandLineTest, TheServerIsAnHttpAddressAndNoPlaybackSendsToIt) {
    const CommandLineResult result = CommandLine::Parse({"--server", "https://scores.example:8443/game"});
    ASSERT_TRUE(result.ShouldRun()) << result.message;
    EXPECT_EQ(result.options.serverUrl, "https://scores.example:8443/game");
    // The replay file does not exist, yet the message has to name the conflict between the two
    // flags.
    EXPECT_NE(CommandLine::Parse({"--server", "http://127.0.0.1:8090", "--replay", "/no/such.json"})
                  .message.find("cannot go together"),
              std::string::npos);
    EXPECT_NE(CommandLine::Parse({"--export", "x.json", "--server", "http://127.0.0.1:8090"})
                  .message.find("cannot go together"),
              std::string::npos);
}

TEST(CommandLineTest, TheEndlessClimbTakesTheAutopilotInsteadOfALevel) {
    const CommandLineResult result = CommandLine::Parse({"--headless", "--endless", "--autopilot"});
    ASSERT_TRUE(result.ShouldRun()) << result.message;
    EXPECT_TRUE(result.options.endless);
    // Level 0 means that no level was chosen, which is what an endless run leaves behind.
    EXPECT_EQ(result.options.level, 0);
    EXPECT_TRUE(result.options.app.fixedFrames);
    // No frame limit is passed here, so a limit above 0 has to come from Parse itself.
    EXPECT_GT(result.options.app.maxFrames, 0u) << "the run decides when to quit";
}

TEST(CommandLineTest, NoDrawRunsHeadlessWithoutPictures) {
    const CommandLineResult result = CommandLine::Parse({"--no-draw", "--headless"});
    ASSERT_TRUE(result.ShouldRun()) << result.message;
    EXPECT_TRUE(result.options.app.headless);
    EXPECT_TRUE(result.options.app.drawNothing);

    const std::filesystem::path script = std::filesystem::temp_directory_path() / "aeloria-nodraw-shot.jsonl";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // Parse opens the file.
    std::ofstream(script) << "{\"screenshot\": \"x.png\"}\n";
    // No flag here asks for a picture, only a line inside the script does, so the refusal depends
    // on Parse reading the script's steps.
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

TEST(CommandLineTest, TheTextSizeIsOneOfTheStepsAndForThisStartOnly) {
    // 0 means that the flag was not given. It is not one of the sizes the flag accepts.
    EXPECT_EQ(CommandLine::Parse({"--headless"}).options.textSize, 0);
    const CommandLineResult result = CommandLine::Parse({"--headless", "--text-size", "125"});
    ASSERT_TRUE(result.ShouldRun()) << result.message;
    EXPECT_EQ(result.options.textSize, 125);
    // 130 and 175 are numbers that are not steps, "big" is no number, and "-100" is a step with a
    // sign in front. The last one also shows that a value starting with a dash is still read as
    // the value.
    for (const char* refused : {"130", "175", "big", "-100"}) {
        const CommandLineResult off = CommandLine::Parse({"--headless", "--text-size", refused});
        EXPECT_FALSE(off.ShouldRun()) << refused;
        EXPECT_NE(off.message.find("--text-size needs 100, 125 or 150"), std::string::npos) << off.message;
    }
}

TEST(CommandLineTest, HelpPrintsTheUsageAndExitsCleanly) {
    const CommandLineResult result = CommandLine::Parse({"--help"});
    // Help also fills the message and stops the start, so the exit code is what tells it from a
    // mistake: 0 here, kUsageError for a refusal.
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.message.find("--screenshot FILE.png"), std::string::npos);
    EXPECT_NE(result.message.find("--safe-area"), std::string::npos);
    // What the flag table alone cannot say: the other way to write a value, where progress goes
    // without --data-dir, and what a script calling the game can read from its exit.
    for (const char* note : {"--seed=7", "AELORIA_DATA_DIR", "Exit codes:", "  4  "}) {
        EXPECT_NE(result.message.find(note), std::string::npos) << note;
    }
}

TEST(CommandLineTest, MistakesExitWithTwoAndSayWhy) {
    struct Case {
        // Only the arguments themselves, without a program name in front. A row needs at least
        // one, because the failure output prints arguments[0].
        std::vector<std::string> arguments;
        std::string reason;
    };
    // Rows worth knowing before changing a number reader: "12abc" fails if reading stops at the
    // first letter, and 4294967296 is 2^32, one more than 32 unsigned bits hold, so it must not
    // wrap to 0. "0x100" is a width of 0, not a hexadecimal number, and "100x100x1" has a part too
    // many. "600,0,600,0" is four numbers with none negative and is refused all the same.
    const Case cases[] = {
        {{"--fly"}, "unknown option --fly"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--frames", "12abc"}, "--frames needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--layout-seed", "-1"}, "--layout-seed needs a whole number"},
        {{"--language", "pt"},
         "--language needs one of en, es, pt-BR, fr, de, it, ru, tr, pl, ja, ko, zh-Hans, not 'pt'"},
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
        {{"--autopilot"}, "--autopilot needs --level N, --endless or --daily"},
        {{"--endless=1"}, "--endless takes no value"},
        {{"--reduced-motion=on"}, "--reduced-motion takes no value"},
        {{"--server", "scores.example"}, "--server: \"scores.example\" is not a server address"},
        {{"--server", "http://scores.example:99999"}, "the port should be a number"},
        {{"--server="}, "should start with http:// or https://"},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = CommandLine::Parse(c.arguments);
        EXPECT_EQ(result.exitCode, CommandLineResult::kUsageError) << c.arguments[0];
        // A search and not a comparison, because the same message also carries the usage text
        // checked next.
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("Usage: aeloria"), std::string::npos) << c.arguments[0];
    }
}

TEST(CommandLineTest, TheDailyClimbTakesACalendarDayAndNoOtherRun) {
    // 2028 is a leap year, so February 29 exists. The table below refuses the same day in 2027.
    const CommandLineResult daily =
        CommandLine::Parse({"--daily", "2028-02-29", "--autopilot", "--headless"});
    ASSERT_TRUE(daily.ShouldRun()) << daily.message;
    EXPECT_EQ(daily.options.daily, "2028-02-29");
    EXPECT_TRUE(daily.options.autopilot);

    const std::filesystem::path replay =
        std::filesystem::temp_directory_path() / "aeloria-cl-daily-replay.json";
    // A replay that can be read, so the refusal in the last row cannot come from a missing file.
    Replay recorded;
    recorded.startFrame = 4;
    std::ofstream(replay) << recorded.ToText();
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // The first row is a real day written without its zeros, and the second has the right shape
    // but is not in the calendar. Both the form and the day are therefore checked.
    const Case cases[] = {
        {{"--daily", "2027-1-4"}, "--daily needs a day of the calendar written YYYY-MM-DD, not '2027-1-4'"},
        {{"--daily", "2027-02-29"}, "not '2027-02-29'"},
        {{"--daily", "today"}, "not 'today'"},
        {{"--daily", "2027-01-04", "--level", "3"}, "--daily and --level cannot go together"},
        {{"--endless", "--daily", "2027-01-04"}, "--endless and --daily cannot go together"},
        {{"--daily", "2027-01-04", "--replay", replay.string()}, "--daily and --replay cannot go together"},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = CommandLine::Parse(c.arguments);
        EXPECT_EQ(result.exitCode, CommandLineResult::kUsageError) << c.reason;
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
    }
    // The last row names this file, so it can go only after the loop.
    std::filesystem::remove(replay);
}

TEST(CommandLineTest, RepeatedAndConflictingFlagsAreRefusedNamingBoth) {
    // A flag given twice, or a pair that cannot go together, in either order.
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // The reason names the two flags in the order they were given, so swapping the arguments swaps
    // the names. Repeating a flag is refused even when both values agree, as with "--seed=1" and
    // "--seed", "1". The test creates none of the files named here, so a conflict has to be
    // reported without them.
    const Case cases[] = {
        {{"--export", "a.json", "--export", "b.json"}, "--export is given twice"},
        {{"--seed=1", "--seed", "1"}, "--seed is given twice"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--export", "a.json", "--level", "2"}, "--export and --level cannot go together"},
        {{"--level", "2", "--export", "a.json"}, "--level and --export cannot go together"},
        {{"--import", "a.json", "--trace", "t.jsonl"}, "--import and --trace cannot go together"},
        {{"--max-seconds", "5", "--import", "a.json"}, "--max-seconds and --import cannot go together"},
        {{"--export", "a.json", "--import", "b.json"}, "--export and --import cannot go together"},
        {{"--level", "2", "--endless"}, "--level and --endless cannot go together"},
        {{"--replay", "r.json", "--script", "s.jsonl"}, "--replay and --script cannot go together"},
        {{"--script", "s.jsonl", "--replay", "r.json"}, "--script and --replay cannot go together"},
        {{"--seed", "3", "--replay", "r.json"}, "--seed and --replay cannot go together"},
        {{"--autopilot", "--replay", "r.json"}, "--autopilot and --replay cannot go together"},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = CommandLine::Parse(c.arguments);
        EXPECT_EQ(result.exitCode, CommandLineResult::kUsageError) << c.reason;
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
    }
    // What moving the progress does need still goes with it.
    EXPECT_TRUE(CommandLine::Parse({"--data-dir", "/tmp/d", "--export", "a.json"}).ShouldRun());
    // The test writes no a.json, so accepting these flags does not depend on the file being there.
    EXPECT_TRUE(CommandLine::Parse({"--headless", "--import", "a.json"}).ShouldRun());
}

TEST(CommandLineTest, MaxSecondsGoesWithEveryKindOfStart) {
    const std::filesystem::path script = std::filesystem::temp_directory_path() / "aeloria-cl-wait.jsonl";
    std::ofstream(script) << "{\"wait\": 10}\n";
    // The first entry is empty: a plain start without a level, an endless run or a script.
    const std::vector<std::vector<std::string>> starts = {
        {}, {"--level", "2"}, {"--endless"}, {"--endless", "--autopilot"}, {"--script", script.string()}};
    // Each start is copied, since the shared flags are appended to it.
    for (std::vector<std::string> arguments : starts) {
        arguments.insert(arguments.end(), {"--headless", "--max-seconds", "2.5"});
        const CommandLineResult result = CommandLine::Parse(arguments);
        ASSERT_TRUE(result.ShouldRun()) << result.message;
        EXPECT_FLOAT_EQ(result.options.maxSeconds, 2.5f);
        // At 60 frames a second, 2.5 seconds are 150 frames. The frame limit has to lie above
        // that, or it would stop the run before the time limit does.
        EXPECT_GT(result.options.app.maxFrames, 150u) << "the default frame limit would end it first";
    }
    const CommandLineResult day = CommandLine::Parse({"--headless", "--endless", "--max-seconds", "86400"});
    ASSERT_TRUE(day.ShouldRun()) << day.message;
    // A day is 86400 seconds, so at 60 frames a second it needs 5184000 frames. The limit must
    // grow with the seconds asked for instead of staying at a fixed ceiling.
    EXPECT_GT(day.options.app.maxFrames, 86400u * 60u) << "the guard against endless runs cuts a day short";
    std::filesystem::remove(script);
}

TEST(CommandLineTest, WithoutASeedRunsDifferButTheAutopilotRepeats) {
    std::set<std::uint32_t> seeds;
    for (int i = 0; i < 4; ++i) {
        const CommandLineResult fresh = CommandLine::Parse({"--headless"});
        EXPECT_FALSE(fresh.options.seedGiven);
        // The set drops duplicates, so a size above 1 means that at least two of the four seeds
        // differ. Asking for four different ones would be stricter than the test needs.
        seeds.insert(fresh.options.app.seed);
    }
    EXPECT_GT(seeds.size(), 1u) << "four draws from the system's entropy all alike";
    // The autopilot without --seed falls back to one fixed seed, which makes its runs repeatable.
    // The next line shows that a given seed still wins over it.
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
    // The flags were right and only the file was wrong, so the usage would not help. The exit code
    // is still that of a usage error, so a caller cannot tell the two apart by the code alone.
    EXPECT_EQ(result.message.find("Usage: aeloria"), std::string::npos) << result.message;
}

} // namespace
} // namespace Torvik::Aeloria
