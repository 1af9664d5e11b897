#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Torvik::Aeloria::Tools {

/// One flag of a command-line tool: `--name VALUE` or `--name=VALUE`.
struct ToolFlag {
    const char* name;
    const char* value; ///< the value's placeholder
    const char* help;
    /// Takes the value; false when it is not one the flag accepts.
    std::function<bool(const std::string&)> read;
};

/// The outcome of reading a tool's command line: go on, or exit with `exitCode` after printing
/// `message` (the usage for --help, on the standard output; the reason and the usage for a
/// mistake, on stderr).
struct ToolArguments {
    static constexpr int kRun = -1;
    static constexpr int kUsageError = 2;
    int exitCode = kRun;
    std::string message;
    bool ShouldRun() const { return exitCode == kRun; }
};

/// The usage text of `tool`: `summary`, then one line per flag and --help.
std::string ToolUsage(const std::string& tool, const std::string& summary,
                      const std::vector<ToolFlag>& flags);

/// Reads `arguments` (without the program name) through `flags`. An unknown flag, a flag without
/// its value, a value the flag refuses or a flag given twice is a mistake; --help asks for the
/// usage.
ToolArguments ReadToolArguments(const std::string& tool, const std::string& summary,
                                const std::vector<ToolFlag>& flags,
                                const std::vector<std::string>& arguments);

/// A whole number from `min` to `max`, all of `text`.
bool ReadWholeNumber(const std::string& text, long long min, long long max, long long& number);
/// A finite number of at least `min`, all of `text`.
bool ReadRealNumber(const std::string& text, double min, double& number);
/// A seed: a whole number from 0 to the largest 32-bit one, all of `text`.
bool ReadSeed(const std::string& text, std::uint32_t& seed);

/// The exit code of a tool stopped by `signal` before its work was done: 128 + the signal's
/// number, as a shell reports a process the signal ended.
inline int StoppedExitCode(int signal) {
    return 128 + signal;
}

} // namespace Torvik::Aeloria::Tools
