#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

class GameApp;

/// What the executable does with its command line: reads it, then moves the progress or starts
/// the game and runs it. Returns the process exit code.
///
/// The last resort against a fault: an exception that escapes the start or a frame never aborts.
/// The store and the trace are flushed, one line on stderr names the fault, and the exit code is
/// `eng::Application::kFaultExitCode`.
class GameMain {
public:
    /// Called once the game has started, before its first frame: lets a test put a faulty part
    /// into the world. The executable passes none.
    using BeforeRun = std::function<void(GameApp&)>;

    static int Run(const std::vector<std::string>& arguments, const BeforeRun& beforeRun = {});

private:
    static int RunGuarded(const std::vector<std::string>& arguments, const BeforeRun& beforeRun);
    static int StopOnFault(const char* what);
};

} // namespace Torvik::Aeloria
