/*
 * Checks a world service that turns events into JSON lines stamped with the world's time and frame
 * number. Events arrive through the static `Emit`, through `Record` with a world, or from the log,
 * and the lines go to memory, to the standard output or to a file. Each test builds its own
 * `World` and adds the trace before it emits anything. The later tests cover lines reaching the
 * disk at once, bytes that are not UTF-8, and a file that refuses to be written.
 */
#include "engine/trace/Trace.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace eng {
namespace {

TEST(Trace, LinesCarryTimeFrameEventAndFieldsInOrder) {
    World world;
    Trace& trace = world.AddService<Trace>();
    trace.KeepLines(true);
    // The lines below carry 0.25 after this frame of 0.5, so `t` is the world's own clock and not
    // the sum of the times passed in.
    world.RunFrame(0.5);
    Trace::Emit("landing", Json{{"platform", 3}, {"scored", true}});
    // Keeps the expected warning out of the test output; the trace still receives it. The setting
    // is shared by the whole process, so it is switched back afterwards.
    Log::SetEchoToStderr(false);
    Log::Warning("pool is empty");
    Log::SetEchoToStderr(true);
    ASSERT_EQ(trace.Lines().size(), 2u);
    EXPECT_EQ(trace.Lines()[0], R"({"t":0.25,"frame":1,"event":"landing","platform":3,"scored":true})");
    EXPECT_EQ(trace.Lines()[1],
              R"({"t":0.25,"frame":1,"event":"log","level":"warning","message":"pool is empty"})");
}

TEST(Trace, NothingIsRecordedWithoutAFileOrKeptLines) {
    World world;
    Trace& trace = world.AddService<Trace>();
    Trace::Emit("landing");
    EXPECT_TRUE(trace.Lines().empty());
    EXPECT_FALSE(trace.IsRecording());
    // `Open` does not create the missing folder, and its message ends with the system's own
    // reason.
    EXPECT_EQ(trace.Open("/nonexistent-folder/trace.jsonl").Message(),
              "cannot write the trace file /nonexistent-folder/trace.jsonl: No such file or directory");
}

TEST(Trace, DashWritesEachLineToTheStandardOutputAfterTheConsolePrefix) {
    // The browser's console is the standard output; the browser test picks trace lines by prefix.
    World world;
    Trace& trace = world.AddService<Trace>();
    ASSERT_TRUE(trace.Open("-"));
    // Capturing starts just before the two events. No frame has run, so both lines carry time 0.0
    // and frame 0.
    testing::internal::CaptureStdout();
    Trace::Emit("landing", Json{{"platform", 3}});
    Trace::Emit("score");
    const std::string written = testing::internal::GetCapturedStdout();
    EXPECT_EQ(written, std::string(Trace::kConsolePrefix) +
                           R"({"t":0.0,"frame":0,"event":"landing","platform":3})" + "\n" +
                           Trace::kConsolePrefix + R"({"t":0.0,"frame":0,"event":"score"})" + "\n");
}

TEST(Trace, EachLineIsOnDiskAsSoonAsItIsRecorded) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("aeloria-trace-" + std::to_string(::getpid()) + ".jsonl");
    World world;
    Trace& trace = world.AddService<Trace>();
    ASSERT_TRUE(trace.Open(file.string()));
    for (int line = 1; line <= 3; ++line) {
        trace.Record(world, "landing", Json{{"platform", line}});
        // Read back while the trace is still open, as after a kill.
        std::ostringstream onDisk;
        // Opens the file anew each time, so it sees only what has left the trace's own buffers. A
        // line held back would make the count lag, for example 1 after the second event.
        onDisk << std::ifstream(file).rdbuf();
        const std::string text = onDisk.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), line);
    }
    std::filesystem::remove(file);
}

TEST(Trace, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("aeloria-trace-utf8-" + std::to_string(::getpid()) + ".jsonl");
    World world;
    Trace& trace = world.AddService<Trace>();
    ASSERT_TRUE(trace.Open(file.string()));
    Log::SetEchoToStderr(false);
    // A data folder whose name holds a Latin-1 byte, named in a warning.
    Log::Warning("cannot read /tmp/d\xe9j\xe0/prefs.json");
    Log::SetEchoToStderr(true);
    trace.Record(world, "after");
    std::ostringstream onDisk;
    onDisk << std::ifstream(file).rdbuf();
    std::filesystem::remove(file);
    const std::string text = onDisk.str();
    // E9 and E0 each become EF BF BD, the UTF-8 form of the replacement character U+FFFD. The `j`
    // and the slash that follow them are kept.
    EXPECT_NE(text.find("/tmp/d\xEF\xBF\xBDj\xEF\xBF\xBD/prefs.json"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("event":"after")"), std::string::npos) << "the trace goes on";
    EXPECT_FALSE(trace.Failed());
}

TEST(Trace, AFileThatCannotTakeALineStopsTheTraceWithOneErrorAndTheWorldGoesOn) {
    World world;
    Trace& trace = world.AddService<Trace>();
    // This Linux device opens normally and then fails writes as if the disk were full, so the
    // error comes with the first line and not from `Open`.
    ASSERT_TRUE(trace.Open("/dev/full"));
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&errors](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) {
            errors.emplace_back(message);
        }
    });
    Log::SetEchoToStderr(false);
    // Three events but one error: the first failed write ends the recording, and the later events
    // are dropped without another report.
    for (int frame = 0; frame < 3; ++frame) {
        Trace::Emit("landing", Json{{"platform", frame}});
        world.RunFrame(0.02);
    }
    Log::SetEchoToStderr(true);
    // The sink refers to the local `errors`, so it must be gone before the test returns.
    Log::RemoveSink(sink);
    EXPECT_TRUE(trace.Failed());
    EXPECT_FALSE(trace.IsRecording());
    ASSERT_EQ(errors.size(), 1u) << "reported once";
    EXPECT_NE(errors[0].find("/dev/full"), std::string::npos) << errors[0];
    EXPECT_EQ(trace.Failure().find("/dev/full"), 0u) << trace.Failure();
}

} // namespace
} // namespace eng
