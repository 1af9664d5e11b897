#pragma once

#include "engine/core/Json.h"
#include "engine/core/WorldService.h"
#include "engine/platform/OutputFile.h"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The headless run's event trace: one JSON object per line, each with the game time ("t",
/// seconds, rounded to the millisecond), the frame number ("frame") and the event's name
/// ("event"), then the event's own fields. Warnings and errors of `Log` are traced as "log"
/// events while a trace is open. Each line reaches the file as it is recorded. Without a file the trace still
/// keeps its lines in memory when asked to (tests read them back).
///
/// Text that is not UTF-8 (a folder name in a warning) is written with U+FFFD in place of each
/// bad byte. A file that cannot take a line (a full disk, a reader that has gone or stopped
/// reading; see `OutputFile`) stops the trace there: the failure is logged once, the run goes on,
/// and `Failed` tells the application to end with a non-zero exit code.
class Trace : public WorldService {
public:
    Trace();
    ~Trace() override;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// What starts each line written to the standard output, so that the lines can be picked out
    /// of other output (the browser's console above all).
    static constexpr const char* kConsolePrefix = "aeloria-trace ";

    /// Starts writing to `path` (truncating it), or to the standard output when `path` is "-",
    /// each line after `kConsolePrefix`; refused with the reason, as is a pipe that nobody reads
    /// yet.
    [[nodiscard]] Check Open(const std::string& path);
    /// Keeps every line in memory too (for tests).
    void KeepLines(bool keep) { m_keepLines = keep; }
    const std::vector<std::string>& Lines() const { return m_lines; }
    bool IsRecording() const { return WritesOutput() || m_keepLines; }
    /// True once a line could not be written; the trace has written nothing since.
    bool Failed() const { return m_output.Failed(); }
    /// Why the trace stopped, naming its file; "" while it works.
    const std::string& Failure() const { return m_output.Error(); }

    /// Records one event; `fields` must be a JSON object (or null for none).
    void Record(World& world, std::string_view event, const Json& fields = Json());
    /// Records through the running world; does nothing without a world or a trace.
    static void Emit(std::string_view event, const Json& fields = Json());
    /// The same, with the fields made by `makeFields` only when a trace records: events of every
    /// frame cost nothing, and allocate nothing, in a game that traces nothing.
    template <std::invocable MakeFields> static void Emit(std::string_view event, MakeFields&& makeFields) {
        if (Trace* trace = Recording()) {
            trace->RecordInRunningWorld(event, makeFields());
        }
    }

private:
    bool WritesOutput() const { return m_output.IsOpen() && !m_output.Failed(); }
    void WriteLine(const std::string& text);
    /// The running world's trace when it records, else null.
    static Trace* Recording();
    void RecordInRunningWorld(std::string_view event, const Json& fields);

    OutputFile m_output;
    bool m_toConsole = false;
    bool m_keepLines = false;
    std::vector<std::string> m_lines;
    int m_logSink = 0;
};

} // namespace eng
