/*
 * Checks how an output file behaves when its target fails or stalls, using a FIFO, /dev/full and a
 * regular file. The test plays the pipe's reader itself, on the same thread as the writes, so its
 * own end is opened without blocking and before the output. Quit signals are state of the whole
 * process, which is why the fixture installs and clears them before a case runs.
 */
#include "engine/platform/OutputFile.h"
#include "engine/platform/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

/// A FIFO in a scratch folder of the test's own, gone with the fixture.
class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            fs::temp_directory_path() / ("aeloria-output-" + std::to_string(::getpid()) + "-" + test->name());
        // Process ids come round again, and mkfifo fails on a path that exists, so leftovers of an
        // earlier run go first.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        ASSERT_EQ(::mkfifo(Fifo().c_str(), 0600), 0);
        // The failures below must come back as errors, as they do in the game.
        QuitSignals::Install();
        QuitSignals::Clear();
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string Fifo() const { return (m_folder / "fifo").string(); }

    fs::path m_folder;
};

TEST_F(OutputFileTest, APipeThatNobodyReadsIsRefusedAtOnce) {
    OutputFile output;
    // A blocking open of a FIFO for writing waits until a reader comes, so returning at all is
    // part of what is tested.
    const Check opened = output.Open(Fifo());
    EXPECT_TRUE(opened.Message().starts_with(Fifo() + ": ")) << opened.Message();
    EXPECT_NE(opened.Message().find("a pipe that nobody reads"), std::string::npos) << opened.Message();
    EXPECT_FALSE(output.IsOpen());
    EXPECT_FALSE(OutputFile::WriteWhole(Fifo(), "picture"));
}

TEST_F(OutputFileTest, APipeIsWrittenWhileItsReaderReads) {
    // Without O_NONBLOCK this open would wait for a writer, which only the same thread could
    // provide.
    const int reader = ::open(Fifo().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    OutputFile output;
    ASSERT_TRUE(output.Open(Fifo()));
    EXPECT_TRUE(output.Write("line 1\n"));
    // The zeroes after the 7 bytes read end the string for the comparison below.
    char bytes[16] = {};
    EXPECT_EQ(::read(reader, bytes, sizeof(bytes)), 7);
    EXPECT_STREQ(bytes, "line 1\n");
    ::close(reader);
}

TEST_F(OutputFileTest, AReaderThatGoesFailsTheOutputOnceWithoutEndingTheProcess) {
    const int reader = ::open(Fifo().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    OutputFile output;
    ASSERT_TRUE(output.Open(Fifo()));
    ::close(reader);
    // Writing to a pipe without a reader raises SIGPIPE, whose default action ends the process;
    // here it has to come back as false.
    EXPECT_FALSE(output.Write("line 1\n"));
    EXPECT_NE(output.Error().find("nobody reads it any more"), std::string::npos) << output.Error();
    const std::string first = output.Error();
    EXPECT_FALSE(output.Write("line 2\n"));
    EXPECT_EQ(output.Error(), first) << "the first reason stays";
}

TEST_F(OutputFileTest, AFullDiskFailsTheOutput) {
    OutputFile output;
    // Opening /dev/full succeeds and writing to it fails with "no space left", so the error can
    // only show at the write.
    ASSERT_TRUE(output.Open("/dev/full"));
    EXPECT_FALSE(output.Write("line\n"));
    EXPECT_TRUE(output.Failed());
    EXPECT_NE(output.Error().find("/dev/full"), std::string::npos) << output.Error();
    const Check whole = OutputFile::WriteWhole("/dev/full", "picture");
    EXPECT_TRUE(whole.Message().starts_with("/dev/full: ")) << whole.Message();
}

TEST_F(OutputFileTest, AReaderThatStopsReadingGivesUpSoonOnceAQuitSignalHasArrived) {
    // The reader holds the pipe open and never reads: the writes fill it, then wait.
    const int reader = ::open(Fifo().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    OutputFile output;
    ASSERT_TRUE(output.Open(Fifo()));
    // The handler has run by the time raise returns, so the signal is on record before the write
    // begins.
    std::raise(SIGTERM);
    ASSERT_EQ(QuitSignals::Received(), SIGTERM);
    // 1,048,576 bytes, far beyond the 64 KiB a Linux pipe holds by default, so the write can't
    // finish without a reader.
    const std::string megabyte(1 << 20, 'x');
    EXPECT_FALSE(output.Write(megabyte));
    EXPECT_NE(output.Error().find("its reader took nothing"), std::string::npos) << output.Error();
    QuitSignals::Clear();
    ::close(reader);
}

TEST_F(OutputFileTest, ARegularFileIsTruncatedAndTakesEveryByte) {
    const fs::path file = m_folder / "out.txt";
    // The temporary stream closes at the end of this statement, so the old text is in the file
    // first. Without truncation the result would read "newolder and longer text".
    std::ofstream(file) << "an older and longer text";
    ASSERT_TRUE(OutputFile::WriteWhole(file.string(), "new"));
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str(), "new");
}

} // namespace
} // namespace eng
