#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// `Debug` is for expected events worth a look when digging (content that is skipped by design):
/// such lines reach the sinks but are not echoed to stderr unless `SetEchoDebug(true)`.
enum class LogLevel { Debug, Info, Warning, Error };

/// The engine's one logging function. Lines go to stderr and to every sink (the headless trace
/// adds one). Main thread only.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Adds a sink; returns its id for `RemoveSink`.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Stops (or restarts) the copy to stderr; sinks still receive every line.
    static void SetEchoToStderr(bool echo);
    /// Echoes debug lines to stderr as well (off by default).
    static void SetEchoDebug(bool echo);
};

} // namespace eng
