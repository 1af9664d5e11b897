/*
 * Keeps string and integer preferences in memory and writes the whole set to one JSON file after
 * each change. Getters and setters work on `m_values` without a lock, so they belong to one
 * thread. `Save` either writes at once or hands a copy to the writer thread through
 * `m_pendingValues`, guarded by `m_mutex` along with the flags and the last error. Values that
 * failed to reach the disk wait in `m_unwritten` until a newer save replaces them or `Flush` tries
 * again. Loading falls back from the file to its backup and moves unreadable ones aside.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/system/FileReader.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <vector>

namespace eng {
namespace {

/// `into = from`, but with the same keys (every save after the first) each value is assigned in
/// place, so that its text reuses the room it had: a map's own copy builds every entry anew.
template <class Map> void AssignKeepingRoom(Map& into, const Map& from) {
    // The size test comes first because `std::equal` gets no end for `into` and would run past a
    // shorter map. Maps iterate in key order, so {a, b} against {a, c} differs at the second key
    // and takes the full copy.
    const bool sameKeys = from.size() == into.size() &&
                          std::equal(from.begin(), from.end(), into.begin(),
                                     [](const auto& a, const auto& b) { return a.first == b.first; });
    if (!sameKeys) {
        into = from;
        return;
    }
    auto target = into.begin();
    for (const auto& entry : from) {
        (target++)->second = entry.second;
    }
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, WriteMode mode)
    : m_file(std::move(file)), m_mode(mode) {
    // Loading ends before the writer starts, so it needs no lock.
    Load();
    if (m_mode == WriteMode::Background) {
        m_writer = std::thread([this] { WriterLoop(); });
    }
}

PreferenceStore::~PreferenceStore() {
    // Pending values are written, and a failed write gets one more try, before the writer is told
    // to stop.
    Flush();
    if (m_writer.joinable()) {
        {
            // Set under the lock, so the change cannot fall between the writer's test of the flag
            // and its going to sleep, where the wake-up would be lost.
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_writer.join();
    }
}

// --- Values ------------------------------------------------------------------------------------

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return fallback;
    }
    // A key that holds the other type counts as missing: `GetString` on a stored 5 gives the
    // fallback, not "5".
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : fallback;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return fallback;
    }
    const auto* number = std::get_if<int>(&found->second);
    return number ? *number : fallback;
}

void PreferenceStore::SetString(const std::string& key, std::string_view value) {
    const auto found = m_values.find(key);
    if (found != m_values.end() && std::holds_alternative<std::string>(found->second)) {
        // In place: a document saved again fits the room of the last one.
        std::get<std::string>(found->second).assign(value);
    } else {
        // Reached for a new key and for one that held an integer, which changes type here.
        m_values[key] = std::string(value);
    }
    Save();
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    m_values[key] = value;
    Save();
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // Deleting an absent key changes nothing, so it costs no write.
    if (m_values.erase(key) > 0) {
        Save();
    }
}

void PreferenceStore::DeleteAll() {
    m_values.clear();
    Save();
}

// Tries the change on a copy of all values, because the size limit applies to the whole file: a
// short value can be refused when the others nearly fill it.
Check PreferenceStore::CheckStorable(const std::string& key, std::string_view value) const {
    Values values = m_values;
    values[key] = std::string(value);
    if (const Result<std::string> text = SerializeReadable(values); !text) {
        return text.TakeError();
    }
    return {};
}

std::string PreferenceStore::SerializedText() const {
    return Serialize(m_values);
}

// Each value keeps its JSON type, text or number, which is how `Parse` tells the two apart again.
std::string PreferenceStore::Serialize(const std::map<std::string, Value>& values) {
    Json document = Json::object();
    for (const auto& [key, value] : values) {
        // The key goes in by a name of its own: clang before 16 cannot capture a structured binding.
        std::visit([&document, &name = key](const auto& v) { document[name] = v; }, value);
    }
    return document.dump(1, '\t');
}

// Guards the round trip: text that `ReadFile` would refuse for its size must not replace a good
// file. Exactly `kMaxFileBytes` still passes.
Result<std::string> PreferenceStore::SerializeReadable(const std::map<std::string, Value>& values) {
    std::string text;
    try {
        text = Serialize(values);
    } catch (const Json::exception&) {
        // The JSON library refuses to write text that is not UTF-8; it could not be read either.
        return Error("a value is not UTF-8 text");
    }
    // Quotes and backslashes double when stored, so a value well under the limit may not fit.
    if (text.size() > kMaxFileBytes) {
        return Error("the preference file would be " + std::to_string(text.size()) +
                     " bytes, more than the " + std::to_string(kMaxFileBytes) + " a start reads back");
    }
    return text;
}

// --- Writing -----------------------------------------------------------------------------------

void PreferenceStore::Save() {
    if (m_mode == WriteMode::Immediate) {
        // No writer thread exists in this mode, so the values need no copy.
        WriteNow(m_values);
        ReportWriteResult();
        return;
    }
    {
        // Only a copy crosses to the writer; turning it into text is the writer's work.
        std::lock_guard lock(m_mutex);
        // Overwrites values the writer has not taken yet, so three quick saves may cause one
        // write. After the writer's swap this map holds an older set, whose room is reused here.
        AssignKeepingRoom(m_pendingValues, m_values);
        m_hasPending = true;
        // These values are newer than the ones that failed, and a later retry of the old set would
        // undo them.
        m_unwritten.reset();
    }
    m_wake.notify_one();
    // In background mode this usually reports an earlier write, since the one just queued may not
    // have run.
    ReportWriteResult();
}

// Returns once nothing is queued or being written, even if the write failed; `LastWriteError`
// tells which.
void PreferenceStore::Flush() {
    RetryUnwritten();
    if (m_mode == WriteMode::Background) {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_hasPending && !m_writing; });
    }
    ReportWriteResult();
}

void PreferenceStore::RetryUnwritten() {
    std::unique_lock lock(m_mutex);
    // A queued set is newer than the failed one and will be written anyway.
    if (!m_unwritten || m_hasPending) {
        return;
    }
    if (m_mode == WriteMode::Immediate) {
        const auto values = std::move(*m_unwritten);
        m_unwritten.reset();
        // `WriteNow` locks `m_mutex` itself, so holding it here would deadlock.
        lock.unlock();
        WriteNow(values);
        return;
    }
    m_pendingValues = std::move(*m_unwritten);
    m_hasPending = true;
    m_unwritten.reset();
    lock.unlock();
    m_wake.notify_one();
}

// Logs only when the state flips: fail, fail, success gives one error and one info line.
// `m_failureReported` has no lock because the writer thread never calls this.
void PreferenceStore::ReportWriteResult() {
    const std::string error = LastWriteError();
    if (error.empty() && m_failureReported) {
        m_failureReported = false;
        Log::Info("Saving works again: " + m_file.string() + " holds the newest progress");
    } else if (!error.empty() && !m_failureReported) {
        // Once per failing spell: every save of a run would fail the same way.
        m_failureReported = true;
        Log::Error("Progress cannot be saved (" + error + "); the game keeps trying with every save");
    }
}

std::string PreferenceStore::LastWriteError() const {
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

std::size_t PreferenceStore::WriteCount() const {
    std::lock_guard lock(m_mutex);
    return m_writeCount;
}

void PreferenceStore::WriterLoop() {
    std::unique_lock lock(m_mutex);
    while (true) {
        // The condition is tested before sleeping, so a save made before the thread got here is
        // not missed.
        m_wake.wait(lock, [this] { return m_hasPending || m_stopping; });
        // Pending work wins over stopping: the loop ends only when nothing is left to write.
        if (!m_hasPending) {
            return;
        }
        // Only the newest values matter; older ones were overwritten in `m_pendingValues`.
        std::swap(m_writerValues, m_pendingValues);
        // Both flags change under one lock, so `Flush` cannot see the writer as idle between
        // taking the values and writing them.
        m_hasPending = false;
        m_writing = true;
        // Setters can queue newer values during the slow disk work; `m_writerValues` is left to
        // this thread meanwhile.
        lock.unlock();
        WriteNow(m_writerValues);
        lock.lock();
        m_writing = false;
        m_idle.notify_all();
    }
}

// Call without `m_mutex` held. The file is replaced only when the text could be made, and its
// former content becomes the backup.
void PreferenceStore::WriteNow(const std::map<std::string, Value>& values) {
    const Result<std::string> text = SerializeReadable(values);
    const Check written =
        text ? AtomicFile::Write(m_file, *text, true) : text.TakeError().Within("nothing was written");
    const std::string error = written.Message();
    // Runs without the lock and on the writer thread in background mode.
    if (error.empty() && m_afterWrite) {
        m_afterWrite();
    }
    std::lock_guard lock(m_mutex);
    m_lastError = error;
    if (error.empty()) {
        ++m_writeCount;
        m_unwritten.reset();
    } else if (!m_hasPending) {
        // Kept for a retry only if nothing newer was queued during the write.
        m_unwritten = values;
    }
}

// --- Loading -----------------------------------------------------------------------------------

Result<PreferenceStore::Values> PreferenceStore::Parse(const std::string& text) {
    const Error notADocument("not a store document");
    const Json document = ParseJson(text).ValueOr({});
    if (!document.is_object()) {
        return notADocument;
    }
    Values values;
    // One unsuitable entry, such as 1.5, true or a nested object, refuses the whole document, so
    // `Load` turns to the backup instead of dropping a key.
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number_integer() && !value.is_number_unsigned() &&
                   value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX) {
            // The library marks parsed non-negative numbers as unsigned, so this branch takes
            // negatives such as -7 and the next takes 7. 3000000000 fits neither and is refused.
            values[key] = value.get<int>();
        } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT32_MAX) {
            values[key] = value.get<int>();
        } else {
            return notADocument;
        }
    }
    return values;
}

Result<PreferenceStore::Values> PreferenceStore::ReadFile(const std::filesystem::path& path) {
    const FileReader::Result file = FileReader::Read(path, kMaxFileBytes);
    if (!file.Ok()) {
        return Error(file.reason);
    }
    return Parse(file.text);
}

void PreferenceStore::Load() {
    std::error_code error;
    // A dangling link or a special file exists too: whatever is there must not be written over.
    const auto present = [&error](const std::filesystem::path& path) {
        return std::filesystem::exists(std::filesystem::symlink_status(path, error));
    };
    const std::filesystem::path backup = AtomicFile::BackupPath(m_file);
    const bool fileExists = present(m_file);
    const bool backupExists = present(backup);
    const Error absent("the file is missing");
    Result<Values> values = fileExists ? ReadFile(m_file) : absent;
    // Read even when the file is good: the next save turns the file into the backup, and a damaged
    // backup must be kept aside before that.
    Result<Values> backupValues = backupExists ? ReadFile(backup) : absent;
    // The backup counts only when the file is missing or unreadable. `Empty` covers a first start
    // as well as two damaged copies.
    m_source = values ? LoadSource::File : backupValues ? LoadSource::Backup : LoadSource::Empty;
    if (values || backupValues) {
        m_values = std::move(values ? *values : *backupValues);
    }
    const std::string outcome = values         ? "the saved preferences were read from " + m_file.string()
                                : backupValues ? std::string("using the previous good copy")
                                               : std::string("no good copy was left, starting afresh");
    std::vector<std::string> notes;
    // `DamageNote` also moves the file, so it must come after both reads.
    if (fileExists && !values) {
        notes.push_back(DamageNote("The saved preferences in " + m_file.string(), values.Message(), m_file));
    }
    if (backupExists && !backupValues) {
        notes.push_back(DamageNote("The previous copy " + backup.string(), backupValues.Message(), backup));
    }
    // A first start is silent, and so is a missing file with a good backup, the state left by a
    // crash between the two renames of a write.
    if (notes.empty()) {
        return;
    }
    notes.push_back(outcome);
    for (const std::string& note : notes) {
        m_loadMessage += (m_loadMessage.empty() ? "" : "; ") + note;
    }
    Log::Warning(m_loadMessage);
}

std::string PreferenceStore::DamageNote(const std::string& what, const std::string& problem,
                                        const std::filesystem::path& path) {
    return what + " could not be read" + (problem.empty() ? "" : " (" + problem + ")") +
           KeepDamagedFile(path);
}

std::string PreferenceStore::KeepDamagedFile(const std::filesystem::path& path) {
    // The damaged file must not stay where the next save would turn it into the backup, or write
    // over it.
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::error_code error;
    std::filesystem::path kept;
    // Searches for a free name, since a rename can replace an existing file: with stamp 100 it
    // tries ".damaged-100", then ".damaged-100-1". The empty `kept` forces the first pass, and
    // links are not followed, so a dangling one counts as taken.
    for (int attempt = 0;
         kept.empty() || std::filesystem::exists(std::filesystem::symlink_status(kept, error)); ++attempt) {
        kept = path;
        kept += ".damaged-" + std::to_string(stamp);
        if (attempt > 0) {
            kept += '-';
            kept += std::to_string(attempt);
        }
    }
    std::filesystem::rename(path, kept, error);
    // A failed move does not stop loading; it only changes the note.
    return error ? " (the damaged file could not be moved: " + error.message() + ")"
                 : "; the damaged file was kept as " + kept.string();
}

} // namespace eng
