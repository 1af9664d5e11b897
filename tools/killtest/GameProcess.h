#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Torvik::Aeloria::KillTest {

/// One game started as a child process, its output thrown away.
class GameProcess {
public:
    /// Starts `program` with `arguments`; `Running` is false when it could not be started.
    GameProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    /// Waits until the game ends by itself or `deadline` passes; its exit status if it ended.
    std::optional<int> WaitUntil(std::chrono::steady_clock::time_point deadline);
    /// SIGKILL, then waits for the end.
    void Kill();

private:
    pid_t m_pid = -1;
    bool m_ended = false;
};

} // namespace Torvik::Aeloria::KillTest
