/*
 * Runs the built soak and kill test programs as child processes and judges them by exit code,
 * printed text and the processes they leave behind. Tool starts a program with its output sent to
 * files, which the tests then poll until a text or the exit shows up. The fixture gives each test
 * a folder of its own for those files and for the programs' data. The two SIGTERM tests first wait
 * for proof that work is under way and then send the signal, as an earlier signal would not test
 * stopping in the middle of work.
 */
#include "engine/system/FileReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// A tool started as a child process, its standard output and errors kept in files of `folder`.
class Tool {
public:
    Tool(const std::string& program, const std::vector<std::string>& arguments, const fs::path& folder)
        : m_output(folder / "stdout.txt"), m_errors(folder / "stderr.txt") {
        // The argv pointers lead into these strings, so the vector has to stay alive and unchanged
        // until the spawn is done.
        std::vector<std::string> all{program};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (const std::string& argument : all) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // These opens take place in the child. O_TRUNC empties the file, so a second tool in the
        // same folder is not judged by the output of the one before it.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            // After a failed spawn the pid has no defined value; -1 makes Started() false and
            // keeps the destructor from signalling.
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    // Ends a child that is still running when a test stops early, and waits for it so that no
    // zombie remains. With a status stored the child has already been reaped, and its pid may
    // belong to another process by then.
    ~Tool() {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    bool Started() const { return m_pid > 0; }
    /// The exit code, or nothing when it did not end normally within `limit`.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!m_status && std::chrono::steady_clock::now() < until) {
            int status = 0;
            // With WNOHANG the call returns 0 while the child runs. A child can be reaped only
            // once, so its status is kept and a later WaitForExit answers from it without asking
            // again.
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_status = status;
            }
            std::this_thread::sleep_for(5ms);
        }
        // A child ended by a signal gives nothing, just like one that is still running at the
        // limit.
        return m_status && WIFEXITED(*m_status) ? std::optional(WEXITSTATUS(*m_status)) : std::nullopt;
    }
    // Needs a started child that has not been reaped: kill with a pid of -1 would go to every
    // process this user may signal.
    void Signal(int signal) const { ::kill(m_pid, signal); }
    /// Waits (`limit` at most) until the standard output holds `text`.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit) const {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Output().find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(10ms);
        }
        // Reads the file once more, so that text arriving just at the limit still counts.
        return Output().find(text) != std::string::npos;
    }
    std::string Output() const { return eng::FileReader::Read(m_output).text; }
    std::string Errors() const { return eng::FileReader::Read(m_errors).text; }

private:
    fs::path m_output;
    fs::path m_errors;
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

/// A scratch folder per test.
class ToolCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep the folders of parallel test processes and of
        // different tests apart.
        m_folder =
            fs::temp_directory_path() / ("aeloria-tools-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

TEST_F(ToolCommandLine, HelpPrintsTheUsageAndMistakesExitWithTwoBeforeAnythingRuns) {
    struct Case {
        const char* tool;
        std::vector<std::string> arguments;
        int exitCode;
        const char* said; ///< on stdout for --help, else on stderr
    };
    const Case cases[] = {
        {AELORIA_SOAK, {"--help"}, 0, "usage: aeloria_soak"},
        {AELORIA_SOAK, {"--bogus"}, 2, "unknown option --bogus"},
        {AELORIA_SOAK, {"8"}, 2, "unexpected argument '8'"},
        {AELORIA_SOAK, {"--hours"}, 2, "--hours needs a value"},
        {AELORIA_SOAK, {"--hours", "0"}, 2, "--hours does not take '0'"},
        {AELORIA_SOAK, {"--hours=two"}, 2, "--hours does not take 'two'"},
        {AELORIA_SOAK, {"--seed", "1", "--seed", "2"}, 2, "--seed is given twice"},
        {AELORIA_KILLTEST, {"--help"}, 0, "usage: aeloria_killtest"},
        {AELORIA_KILLTEST, {"--frobnicate", "3"}, 2, "unknown option --frobnicate"},
        {AELORIA_KILLTEST, {"--jobs", "0"}, 2, "--jobs does not take '0'"},
        {AELORIA_KILLTEST, {"--kills=12abc"}, 2, "--kills does not take '12abc'"},
        {AELORIA_KILLTEST, {"--max-seconds", "-1"}, 2, "--max-seconds does not take '-1'"},
    };
    for (const Case& c : cases) {
        // The trace names the first argument, so a case needs at least one.
        SCOPED_TRACE(std::string(c.tool) + " " + c.arguments[0]);
        Tool tool(c.tool, c.arguments, m_folder);
        ASSERT_TRUE(tool.Started());
        // A mistake taken for a flag would start hours of work: it must end at once.
        EXPECT_EQ(tool.WaitForExit(20s), c.exitCode);
        const std::string said = c.exitCode == 0 ? tool.Output() : tool.Errors();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("--help"), std::string::npos) << "the usage comes with it";
    }
}

TEST_F(ToolCommandLine, TheSoakStopsOnSigtermAfterTheRunUnderWay) {
    // Eight hours is far beyond the waits below, so the soak cannot reach its own end during the
    // test.
    Tool soak(AELORIA_SOAK, {"--hours", "8", "--data", (m_folder / "soak").string()}, m_folder);
    ASSERT_TRUE(soak.Started());
    // The first report comes after the first run.
    ASSERT_TRUE(soak.WaitForOutput("game h", 60s)) << soak.Errors();
    soak.Signal(SIGTERM);
    // This is 143 as an ordinary exit code. WaitForExit gives nothing for a process that the
    // signal itself killed, so the soak has to catch SIGTERM and exit by itself.
    EXPECT_EQ(soak.WaitForExit(30s), 128 + SIGTERM);
    EXPECT_NE(soak.Output().find("stopped on SIGTERM"), std::string::npos) << soak.Output();
    EXPECT_NE(soak.Output().find("coins picked up"), std::string::npos) << "what was played is told";
    // The data folder lies inside m_folder, so this file would be gone if the soak had cleared the
    // folder above its own.
    EXPECT_TRUE(fs::exists(m_folder / "stdout.txt")) << "nothing around --data DIR is removed";
}

/// Whether a process runs whose command line holds `text`.
bool ProcessRunsWith(const std::string& text) {
    // With an error code the iterator does not throw: where /proc cannot be listed the loop has no
    // entries and the answer is false. Arguments in cmdline are separated by zero bytes, so the
    // text has to lie within a single argument.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string line = eng::FileReader::Read(entry.path() / "cmdline").text;
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(ToolCommandLine, TheKillTestStopsOnSigtermAndKillsItsGames) {
    const fs::path work = m_folder / "work";
    Tool killTest(AELORIA_KILLTEST, {"--kills", "100000", "--jobs", "2", "--work", work.string()}, m_folder);
    ASSERT_TRUE(killTest.Started());
    // Its games play on data folders below the work folder.
    const auto until = std::chrono::steady_clock::now() + 30s;
    // The kill test has the work folder on its own command line too. The "/lane-" at the end makes
    // the search match its games and not the kill test itself.
    while (!ProcessRunsWith(work.string() + "/lane-") && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(10ms);
    }
    // Without proof that a game was running, the last check of this test would pass even if none
    // had ever started.
    ASSERT_TRUE(ProcessRunsWith(work.string() + "/lane-")) << "no game started";
    killTest.Signal(SIGTERM);
    EXPECT_EQ(killTest.WaitForExit(30s), 128 + SIGTERM) << killTest.Output();
    EXPECT_NE(killTest.Output().find("stopped on SIGTERM"), std::string::npos) << killTest.Output();
    EXPECT_FALSE(ProcessRunsWith(work.string() + "/lane-")) << "a game outlived the kill test";
}

} // namespace
} // namespace Torvik::Aeloria
