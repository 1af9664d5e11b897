#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Torvik::Aeloria::KillTest {

/// One game started as a child process, its output thrown away. It runs in a process group of
/// its own, so that a Ctrl-C meant for the tool reaches the tool alone, which then kills it.
class GameProcess {
public:
    /// Starts `program` with `arguments`; `Running` is false when it could not be started.
    GameProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    /// Waits until the game ends by itself, `deadline` passes or `stop` says so; its exit status
    /// if it ended.
    std::optional<int> WaitUntil(std::chrono::steady_clock::time_point deadline,
                                 const std::function<bool()>& stop);
    /// SIGKILL, then waits for the end.
    void Kill();

private:
    pid_t m_pid = -1;
    bool m_ended = false;
};

} // namespace Torvik::Aeloria::KillTest
