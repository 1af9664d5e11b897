/*
 * Checks the event trace, which writes one JSON object per line. Trace is added to a World as a
 * service; events come in through the static Emit, through Record or from the log, and are seen
 * either in the kept lines or in the opened file. With neither of those set up, an emitted event
 * leaves nothing behind.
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
    // The frame is asked to last 0.5 s, yet both lines below carry a time of 0.25, so the world
    // advances by less than it was given.
    world.RunFrame(0.5);
    Trace::Emit("landing", Json{{"platform", 3}, {"scored", true}});
    // Silences the expected warning on the console only; the trace must still receive it.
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
    // Open returns an error text, and an empty string means success.
    EXPECT_NE(trace.Open("/nonexistent-folder/trace.jsonl"), "");
}

TEST(Trace, EachLineIsOnDiskAsSoonAsItIsRecorded) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("aeloria-trace-" + std::to_string(::getpid()) + ".jsonl");
    World world;
    Trace& trace = world.AddService<Trace>();
    ASSERT_EQ(trace.Open(file.string()), "");
    for (int line = 1; line <= 3; ++line) {
        trace.Record(world, "landing", Json{{"platform", line}});
        // Read back while the trace is still open, as after a kill.
        std::ostringstream onDisk;
        onDisk << std::ifstream(file).rdbuf();
        const std::string text = onDisk.str();
        // The count must match after each record, not just at the end: a buffered second line
        // would leave 1 here instead of 2.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), line);
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace eng
