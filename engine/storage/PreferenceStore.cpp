#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/system/FileReader.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <system_error>

namespace eng {
namespace {

/// `into = from`, but with the same keys (every save after the first) each value is assigned in
/// place, so that its text reuses the room it had: a map's own copy builds every entry anew.
template <class Map> void AssignKeepingRoom(Map& into, const Map& from) {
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
    Load();
    if (m_mode == WriteMode::Background) {
        m_writer = std::thread([this] { WriterLoop(); });
    }
}

PreferenceStore::~PreferenceStore() {
    Flush();
    if (m_writer.joinable()) {
        {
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
        m_values[key] = std::string(value);
    }
    Save();
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    m_values[key] = value;
    Save();
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (m_values.erase(key) > 0) {
        Save();
    }
}

void PreferenceStore::DeleteAll() {
    m_values.clear();
    Save();
}

std::string PreferenceStore::SerializedText() const {
    return Serialize(m_values);
}

std::string PreferenceStore::Serialize(const std::map<std::string, Value>& values) {
    Json document = Json::object();
    for (const auto& [key, value] : values) {
        // The key goes in by a name of its own: clang before 16 cannot capture a structured binding.
        std::visit([&document, &name = key](const auto& v) { document[name] = v; }, value);
    }
    return document.dump(1, '\t');
}

// --- Writing -----------------------------------------------------------------------------------

void PreferenceStore::Save() {
    if (m_mode == WriteMode::Immediate) {
        WriteNow(m_values);
        ReportWriteResult();
        return;
    }
    {
        // Only a copy crosses to the writer; turning it into text is the writer's work.
        std::lock_guard lock(m_mutex);
        AssignKeepingRoom(m_pendingValues, m_values);
        m_hasPending = true;
        m_unwritten.reset();
    }
    m_wake.notify_one();
    ReportWriteResult();
}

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
    if (!m_unwritten || m_hasPending) {
        return;
    }
    if (m_mode == WriteMode::Immediate) {
        const auto values = std::move(*m_unwritten);
        m_unwritten.reset();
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
        m_wake.wait(lock, [this] { return m_hasPending || m_stopping; });
        if (!m_hasPending) {
            return;
        }
        // Only the newest values matter; older ones were overwritten in `m_pendingValues`.
        std::swap(m_writerValues, m_pendingValues);
        m_hasPending = false;
        m_writing = true;
        lock.unlock();
        WriteNow(m_writerValues);
        lock.lock();
        m_writing = false;
        m_idle.notify_all();
    }
}

void PreferenceStore::WriteNow(const std::map<std::string, Value>& values) {
    const std::string error = AtomicFile::Write(m_file, Serialize(values), true);
    if (error.empty() && m_afterWrite) {
        m_afterWrite();
    }
    std::lock_guard lock(m_mutex);
    m_lastError = error;
    if (error.empty()) {
        ++m_writeCount;
        m_unwritten.reset();
    } else if (!m_hasPending) {
        m_unwritten = values;
    }
}

// --- Loading -----------------------------------------------------------------------------------

bool PreferenceStore::TryLoad(const std::string& text) {
    std::string error;
    const Json document = ParseJson(text, error);
    if (!document.is_object()) {
        return false;
    }
    std::map<std::string, Value> values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number_integer() && !value.is_number_unsigned() &&
                   value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX) {
            values[key] = value.get<int>();
        } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT32_MAX) {
            values[key] = value.get<int>();
        } else {
            return false;
        }
    }
    m_values = std::move(values);
    return true;
}

bool PreferenceStore::TryLoadFile(const std::filesystem::path& path, std::string& problem) {
    FileReader::Result file = FileReader::Read(path, kMaxFileBytes);
    if (file.status == FileReader::Status::Missing) {
        return false;
    }
    if (!file.Ok()) {
        problem = file.reason;
        return false;
    }
    if (!TryLoad(file.text)) {
        problem = "not a store document";
        return false;
    }
    return true;
}

void PreferenceStore::Load() {
    std::error_code error;
    // A dangling link or a special file exists too: whatever is there must not be written over.
    const bool fileExists = std::filesystem::exists(std::filesystem::symlink_status(m_file, error));
    std::string problem;
    if (fileExists && TryLoadFile(m_file, problem)) {
        m_source = LoadSource::File;
        return;
    }
    std::string backupProblem;
    const bool recovered = TryLoadFile(AtomicFile::BackupPath(m_file), backupProblem);
    m_source = recovered ? LoadSource::Backup : LoadSource::Empty;
    if (fileExists) {
        KeepDamagedFile(problem, recovered ? "using the previous good copy"
                                           : "no good copy was left, starting afresh");
    }
}

void PreferenceStore::KeepDamagedFile(const std::string& problem, const std::string& outcome) {
    // The damaged file must not stay where the next save would turn it into the backup.
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::error_code error;
    std::filesystem::path kept;
    for (int attempt = 0; kept.empty() || std::filesystem::exists(kept, error); ++attempt) {
        kept = m_file;
        kept += ".damaged-" + std::to_string(stamp);
        if (attempt > 0) {
            kept += '-';
            kept += std::to_string(attempt);
        }
    }
    std::filesystem::rename(m_file, kept, error);
    m_loadMessage = "The saved preferences in " + m_file.string() + " could not be read" +
                    (problem.empty() ? "" : " (" + problem + ")") + "; " + outcome +
                    (error ? " (the damaged file could not be moved: " + error.message() + ")"
                           : "; the damaged file was kept as " + kept.string());
    Log::Warning(m_loadMessage);
}

} // namespace eng
