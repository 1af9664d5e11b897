/*
 * Starts a program as a child process, polls for its end and kills it on demand. `m_ended` records
 * that the child has been waited for; whatever does that must set it, since the destructor kills
 * when it is unset. Check `Started` before `WaitUntil` or `Kill`: with a pid of -1, `waitpid` and
 * `kill` address more than one process.
 */
#include "tools/killtest/GameProcess.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Torvik::Aeloria::KillTest {

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& arguments) {
    // Borrows the strings' own buffers, which outlive the spawn call; the null pointer marks the
    // end of the list.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered after the child's own pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawn(&m_pid, program.c_str(), &actions, &attributes, argv.data(), environ) != 0) {
        m_pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
    if (Started() && !m_ended) {
        Kill();
    }
}

std::optional<int> GameProcess::WaitUntil(std::chrono::steady_clock::time_point deadline,
                                          const std::function<bool()>& stop) {
    // Polls rather than blocking, so the kill lands at its instant, whatever the game is doing.
    while (true) {
        int status = 0;
        // With `WNOHANG` the call returns 0 while the game still runs. An exit with 3 gives 3, a
        // death by signal 11 gives 139.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_ended = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline || stop()) {
            return std::nullopt;
        }
        // Never sleeps past the deadline, even when less than 500 microseconds remain.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::microseconds(500)));
    }
}

void GameProcess::Kill() {
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // Once this returns the game can write nothing more, so its files can be examined.
    waitpid(m_pid, &status, 0);
    m_ended = true;
}

} // namespace Torvik::Aeloria::KillTest
