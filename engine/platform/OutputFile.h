#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace eng {

/// A file the game writes a report into while it runs (the trace, a screenshot): a regular file,
/// the standard output ("-"), a pipe or a device. Writing never holds the frame loop for long and
/// never ends the process:
/// - a pipe (FIFO) that nobody reads is refused when it is opened, instead of waiting for a
///   reader: start the reader first;
/// - a reader that takes nothing for `kStallMs` (`kStallAfterQuitMs` once a quit signal has
///   arrived, so that one SIGTERM ends the game) fails the output;
/// - a reader that has gone (SIGPIPE is ignored, see `QuitSignals`), a full disk or any other
///   write error fails it too.
/// After its first failure the output takes nothing more, and `Error` says why.
class OutputFile {
public:
    /// The path that names the standard output.
    static constexpr const char* kStandardOutput = "-";
    /// How long a write waits for a reader that takes nothing, ms.
    static constexpr int kStallMs = 5000;
    /// The same, once a quit signal has arrived, ms.
    static constexpr int kStallAfterQuitMs = 500;

    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// Opens `path` for writing (creating it, truncating a regular file), or takes the standard
    /// output for "-". Refused with a reason that names the path.
    [[nodiscard]] Check Open(const std::string& path);
    bool IsOpen() const { return m_fd >= 0; }
    /// Writes all of `bytes` at once (nothing is buffered). False once the output has failed,
    /// now or before; the reason is in `Error`.
    bool Write(std::string_view bytes);
    bool Failed() const { return !m_error.empty(); }
    /// Why the output failed, naming its path; "" while it works.
    const std::string& Error() const { return m_error; }
    /// Closes the file; false, with the reason in `Error`, when the system reports a write error
    /// only now.
    bool Close();

    /// Opens `path`, writes `bytes` and closes it; refused with the reason, naming the path.
    [[nodiscard]] static Check WriteWhole(const std::string& path, std::string_view bytes);

private:
    bool WaitUntilWritable();
    void Fail(const std::string& reason);

    int m_fd = -1;
    bool m_ownsFd = false;
    /// Not a regular file: a write may have to wait for a reader.
    bool m_mayWait = false;
    std::string m_path;
    std::string m_error;
};

} // namespace eng
