#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <chrono>
#include <cstdint>
#include <system_error>

namespace eng {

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

void PreferenceStore::SetString(const std::string& key, std::string value) {
    m_values[key] = std::move(value);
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
    Json document = Json::object();
    for (const auto& [key, value] : m_values) {
        // The key goes in by a name of its own: clang before 16 cannot capture a structured binding.
        std::visit([&document, &name = key](const auto& v) { document[name] = v; }, value);
    }
    return document.dump(1, '\t');
}

// --- Writing -----------------------------------------------------------------------------------

void PreferenceStore::Save() {
    std::string text = SerializedText();
    if (m_mode == WriteMode::Immediate) {
        WriteNow(text);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_pending = std::move(text);
    }
    m_wake.notify_one();
}

void PreferenceStore::Flush() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_writing; });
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
        m_wake.wait(lock, [this] { return m_pending || m_stopping; });
        if (!m_pending) {
            return;
        }
        // Only the newest document matters; older ones were overwritten in `m_pending`.
        std::string text = std::move(*m_pending);
        m_pending.reset();
        m_writing = true;
        lock.unlock();
        WriteNow(text);
        lock.lock();
        m_writing = false;
        m_idle.notify_all();
    }
}

void PreferenceStore::WriteNow(const std::string& text) {
    const std::string error = AtomicFile::Write(m_file, text, true);
    std::lock_guard lock(m_mutex);
    m_lastError = error;
    if (error.empty()) {
        ++m_writeCount;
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
        } else if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                   value.get<std::int64_t>() <= INT32_MAX) {
            values[key] = value.get<int>();
        } else {
            return false;
        }
    }
    m_values = std::move(values);
    return true;
}

void PreferenceStore::Load() {
    std::error_code error;
    const bool fileExists = std::filesystem::exists(m_file, error);
    if (fileExists) {
        if (const auto text = AtomicFile::Read(m_file); text && TryLoad(*text)) {
            m_source = LoadSource::File;
            return;
        }
    }
    const std::filesystem::path backup = AtomicFile::BackupPath(m_file);
    const auto backupText = AtomicFile::Read(backup);
    const bool recovered = backupText && TryLoad(*backupText);
    m_source = recovered ? LoadSource::Backup : LoadSource::Empty;
    if (fileExists) {
        KeepDamagedFile(recovered ? "using the previous good copy"
                                  : "no good copy was left, starting afresh");
    }
}

void PreferenceStore::KeepDamagedFile(const std::string& outcome) {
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
    m_loadMessage = "The saved preferences in " + m_file.string() + " could not be read; " + outcome +
                    (error ? " (the damaged file could not be moved: " + error.message() + ")"
                           : "; the damaged file was kept as " + kept.string());
    Log::Warning(m_loadMessage);
}

} // namespace eng
