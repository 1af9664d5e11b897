#pragma once

#include "engine/core/Json.h"
#include "engine/core/Result.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

namespace eng {

/// Strings and integers under string keys, kept in one JSON file.
///
/// Every change is written out in full, off the main thread: the caller hands over a copy of the
/// values, and a writer thread turns the newest copy into text and writes it, dropping older ones
/// it has not reached yet, so a save never stalls a frame.
/// Each write goes through `AtomicFile`, so a process killed at any instant leaves the newest
/// complete document or the one before; the one before is kept beside it as a backup.
/// `Flush` waits until everything asked for is on the disk (the application calls it when it
/// pauses and when it quits).
///
/// A write that fails is reported once (an error in the log, so on stderr and in the trace) and
/// tried again with the next save and at `Flush`; `LastWriteError` stays set until a write works.
///
/// The store never writes a document it could not read back: one larger than `kMaxFileBytes`
/// (or holding text that is not UTF-8) fails the write, and the file on the disk stays as it was.
///
/// Loading: a missing file is an empty store. A damaged or unreadable file, one larger than
/// `kMaxFileBytes`, or something that is not a regular file (a pipe, a device, a folder) falls
/// back to the backup. Whatever of the two was damaged is moved aside (never deleted, never left
/// where a later save would write over it), and `LoadMessage` says what happened in one line.
/// Loading never waits on a special file.
class PreferenceStore {
public:
    enum class WriteMode {
        Background, ///< a writer thread does the disk work
        Immediate,  ///< the caller's thread writes at once (tools and some tests)
    };
    enum class LoadSource { Empty, File, Backup };
    /// No store the game writes comes near this; a larger file is treated as damaged.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    explicit PreferenceStore(std::filesystem::path file, WriteMode mode = WriteMode::Background);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::filesystem::path& FilePath() const { return m_file; }
    LoadSource Source() const { return m_source; }
    /// Empty after a clean load; otherwise one line on what was recovered and where the damaged
    /// file was kept.
    const std::string& LoadMessage() const { return m_loadMessage; }

    bool HasKey(const std::string& key) const { return m_values.contains(key); }
    /// Whether `key` holds an integer (rather than a string, or nothing).
    bool HoldsInt(const std::string& key) const {
        const auto found = m_values.find(key);
        return found != m_values.end() && std::holds_alternative<int>(found->second);
    }
    /// The string under `key`, or `fallback` when there is none or it holds an integer.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    /// The integer under `key`, or `fallback` when there is none or it holds a string.
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetString(const std::string& key, std::string_view value);
    /// Passes when the store, with `value` under `key`, would still be written and read back;
    /// refused when the file would exceed `kMaxFileBytes` or the text is not UTF-8.
    [[nodiscard]] Check CheckStorable(const std::string& key, std::string_view value) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Sets what runs after each document is written (on the thread that wrote it): the browser
    /// copies its files to the page's lasting store there.
    void SetAfterWrite(std::function<void()> afterWrite) { m_afterWrite = std::move(afterWrite); }
    /// Hands the whole document to the writer (the setters already do).
    void Save();
    /// Blocks until every document handed over is on the disk, trying a failed write once more.
    void Flush();
    /// Empty, or the reason the last write failed (the next save and `Flush` try again).
    std::string LastWriteError() const;
    /// Documents written to disk so far; for tests and benchmarks.
    std::size_t WriteCount() const;
    /// The document as it is written to disk.
    std::string SerializedText() const;

private:
    using Value = std::variant<std::string, int>;

    using Values = std::map<std::string, Value>;

    void Load();
    /// The values of a store document, or refused when it is not one (not a JSON object of strings
    /// and 32-bit whole numbers).
    [[nodiscard]] static Result<Values> Parse(const std::string& text);
    /// The values of the store file at `path`, or why there are none: it is missing, cannot be
    /// read or is not a store document.
    [[nodiscard]] static Result<Values> ReadFile(const std::filesystem::path& path);
    /// "`what` could not be read (`problem`)", once the file at `path` is moved aside, and where.
    static std::string DamageNote(const std::string& what, const std::string& problem,
                                  const std::filesystem::path& path);
    /// Moves the damaged file at `path` aside; returns where it went, or why it could not move.
    static std::string KeepDamagedFile(const std::filesystem::path& path);
    static std::string Serialize(const std::map<std::string, Value>& values);
    /// `Serialize`, or refused when its text could not be read back.
    [[nodiscard]] static Result<std::string> SerializeReadable(const std::map<std::string, Value>& values);
    void WriterLoop();
    void WriteNow(const std::map<std::string, Value>& values);
    void RetryUnwritten();
    void ReportWriteResult();

    std::filesystem::path m_file;
    WriteMode m_mode;
    std::map<std::string, Value> m_values;
    LoadSource m_source = LoadSource::Empty;
    std::string m_loadMessage;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    /// The values the writer is to write next, when `m_hasPending`. The writer swaps them with
    /// `m_writerValues`, so both maps keep their nodes and strings from save to save: copying the
    /// values in for the next save allocates nothing once the keys have settled.
    std::map<std::string, Value> m_pendingValues;
    bool m_hasPending = false;
    /// The writer thread's own: what it is writing.
    std::map<std::string, Value> m_writerValues;
    /// The newest values whose write failed, kept for the retry at `Flush`.
    std::optional<std::map<std::string, Value>> m_unwritten;
    bool m_writing = false;
    bool m_stopping = false;
    std::string m_lastError;
    bool m_failureReported = false; // main thread only
    std::size_t m_writeCount = 0;
    std::function<void()> m_afterWrite;
    std::thread m_writer;
};

} // namespace eng
