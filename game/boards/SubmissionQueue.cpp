/*
 * Keeps the runs meant for the score server as one JSON file each in a "boards" folder, with a
 * list in memory beside them. Load rebuilds the list in number order and has to come before the
 * first Add, as it also finds the next free number. Add, Update and Remove change file and list
 * together, and KeepWithinCaps holds the number of runs and their bytes under fixed limits. A
 * replay's text sits at the end of its file exactly as given, so ReplayText can cut it out again
 * unchanged.
 */
#include "game/boards/SubmissionQueue.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Torvik::Aeloria {
namespace {

constexpr const char* kSubmissionPrefix = "submission-";
constexpr const char* kSubmissionSuffix = ".json";
/// A state file is small; one with its replay is at most the byte cap plus its fields.
constexpr std::size_t kSubmissionFieldBytes = 4096;

// Turns "submission-000012.json" into 12. Names that do not fit are passed over without a warning,
// among them the ".damaged" files that SetAside leaves in the same folder.
std::optional<std::uint64_t> SubmissionNumberOf(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const std::string prefix = kSubmissionPrefix;
    const std::string suffix = kSubmissionSuffix;
    // The length test makes sure at least one character stands between prefix and suffix, so the
    // subtraction below cannot wrap around.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return std::nullopt;
    }
    const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - suffix.size());
    std::uint64_t number = 0;
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The digits must fill the whole gap: "12x" stops early and is rejected, as is a number too
    // large for 64 bits. Zero is not a valid number.
    if (fault != std::errc() || end != digits.data() + digits.size() || number == 0) {
        return std::nullopt;
    }
    return number;
}

/// Reads one file's fields; the reason it cannot be read otherwise.
eng::Result<BoardSubmission> ReadSubmission(const std::string& text, std::uint64_t number) {
    eng::Result<eng::Json> parsed = eng::ParseJson(text);
    if (!parsed) {
        return parsed.TakeError();
    }
    const eng::Json& json = *parsed;
    if (!json.is_object()) {
        return eng::Error("it is not a JSON object");
    }
    BoardSubmission item;
    item.number = number;
    const auto text_of = [&json](const char* key, std::string& value) {
        if (!json.contains(key) || !json[key].is_string()) {
            return false;
        }
        value = json[key].get<std::string>();
        return true;
    };
    const auto number_of = [&json](const char* key, int& value) {
        if (!json.contains(key) || !json[key].is_number_integer()) {
            return false;
        }
        const std::int64_t read = json[key].get<std::int64_t>();
        // Out of range makes the file damaged rather than clamping it. The client clamps the
        // server's numbers to this same range before it stores them.
        if (read < 0 || read > 2'000'000'000) {
            return false;
        }
        value = static_cast<int>(read);
        return true;
    };
    std::string state;
    // These are the seven fields DocumentOf writes, and each must be there, though run and reason
    // may be empty at this point. A field renamed or added on one side needs the same change on
    // the other.
    if (!text_of("board", item.board) || item.board.empty() || !text_of("state", state) ||
        !BoardSubmission::StateFromName(state, item.state) || !text_of("run", item.run) ||
        !text_of("reason", item.reason) || !number_of("rank", item.rank) || !number_of("score", item.score) ||
        !number_of("height", item.height)) {
        return eng::Error("a field is missing or of the wrong type");
    }
    const bool hasReplay = json.contains("replay");
    if (hasReplay && !json["replay"].is_object()) {
        return eng::Error("\"replay\" is not a JSON object");
    }
    // SendRun would have nothing to send for such a run.
    if (item.state == SubmissionState::Queued && !hasReplay) {
        return eng::Error("it waits to be sent but holds no replay");
    }
    if (item.state != SubmissionState::Queued && item.run.empty()) {
        return eng::Error("the server took it but its run id is missing");
    }
    // The whole file counts, replay included, which is the figure the byte cap adds up.
    item.bytes = text.size();
    return item;
}

} // namespace

SubmissionQueue::SubmissionQueue(std::filesystem::path dataFolder, std::function<void()> afterWrite)
    : m_folder(std::move(dataFolder) / "boards"), m_afterWrite(std::move(afterWrite)) {}

// 12 gives "submission-000012.json". Numbers beyond six digits only make the name longer, and even
// the largest 64-bit one, with 20 digits, fits the buffer. SubmissionNumberOf has to be able to
// read back what is made here.
std::filesystem::path SubmissionQueue::PathOf(std::uint64_t number) const {
    char name[48];
    std::snprintf(name, sizeof(name), "%s%06llu%s", kSubmissionPrefix,
                  static_cast<unsigned long long>(number), kSubmissionSuffix);
    return m_folder / name;
}

std::vector<std::string> SubmissionQueue::Load() {
    std::vector<std::string> warnings;
    m_items.clear();
    std::error_code error;
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> files;
    // The calls taking an error code do not throw: a folder that does not exist yet simply gives
    // an empty queue. Paths are collected first because SetAside renames files in this folder,
    // which should not happen during the walk.
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        if (const std::optional<std::uint64_t> number = SubmissionNumberOf(it->path())) {
            files.emplace_back(*number, it->path());
        }
    }
    // A directory walk has no fixed order. Sorting by number puts the oldest run first, and both
    // the sending order and KeepWithinCaps rest on that.
    std::sort(files.begin(), files.end());
    for (const auto& [number, path] : files) {
        // Counted before the file is read, so a damaged file's number is taken as well. Were it
        // not, and the file could not be moved, Add could write a new run over it.
        m_nextNumber = std::max(m_nextNumber, number + 1);
        const std::optional<std::string> text =
            eng::AtomicFile::Read(path, kMaxBytes + kSubmissionFieldBytes);
        if (!text) {
            SetAside(path, "it cannot be read", warnings);
            continue;
        }
        eng::Result<BoardSubmission> item = ReadSubmission(*text, number);
        if (!item) {
            SetAside(path, item.Message(), warnings);
            continue;
        }
        m_items.push_back(std::move(item).Value());
    }
    KeepWithinCaps();
    return warnings;
}

// The file is renamed and not deleted, so its content can still be looked at. With the new ending
// the next Load no longer takes it for a submission.
void SubmissionQueue::SetAside(const std::filesystem::path& path, const std::string& reason,
                               std::vector<std::string>& warnings) const {
    std::filesystem::path aside = path;
    aside += ".damaged";
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    std::string warning = "boards: the queued run " + path.filename().string() + " is set aside as " +
                          aside.filename().string() + ": " + reason;
    if (error) {
        warning += " (it could not be moved: " + error.message() + ")";
    }
    eng::Log::Warning(warning);
    warnings.push_back(std::move(warning));
    if (m_afterWrite) {
        m_afterWrite();
    }
}

eng::Check SubmissionQueue::Add(const std::string& board, const std::string& replayText) {
    // The same figure caps the whole queue, so a replay above it could not stay even as the only
    // run.
    if (replayText.size() > kMaxBytes) {
        return eng::Error("the run's replay is " + std::to_string(replayText.size()) +
                          " bytes, more than the queue keeps (" + std::to_string(kMaxBytes) + ")");
    }
    BoardSubmission item;
    item.number = m_nextNumber;
    item.board = board;
    // The file comes first: if it cannot be written, the list and the next number stay as they
    // were and the caller learns the reason.
    if (!WriteFile(item, &replayText)) {
        return eng::Error("the run could not be queued in " + m_folder.string());
    }
    ++m_nextNumber;
    item.bytes = DocumentOf(item, &replayText).size();
    m_items.push_back(std::move(item));
    KeepWithinCaps();
    return {};
}

void SubmissionQueue::Update(const BoardSubmission& submission, bool dropReplay) {
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const BoardSubmission& item) {
        return item.number == submission.number;
    });
    // A run the caps have dropped in the meantime is not brought back by a late answer.
    if (found == m_items.end()) {
        return;
    }
    std::optional<std::string> replay;
    if (!dropReplay) {
        // Has to be read before WriteFile, which replaces the very file it comes from.
        replay = ReplayText(submission.number);
    }
    BoardSubmission updated = submission;
    // If the write fails, the byte count stays as passed in, while the new state still takes
    // effect in memory.
    if (WriteFile(updated, replay ? &*replay : nullptr)) {
        updated.bytes = DocumentOf(updated, replay ? &*replay : nullptr).size();
    }
    *found = std::move(updated);
}

// The pointer leads into the list, so it should not be kept across a call that adds or removes
// runs; keep the number instead.
const BoardSubmission* SubmissionQueue::Find(std::uint64_t number) const {
    for (const BoardSubmission& item : m_items) {
        if (item.number == number) {
            return &item;
        }
    }
    return nullptr;
}

std::optional<std::string> SubmissionQueue::ReplayText(std::uint64_t number) const {
    const std::optional<std::string> text =
        eng::AtomicFile::Read(PathOf(number), kMaxBytes + kSubmissionFieldBytes);
    if (!text) {
        return std::nullopt;
    }
    // The replay is the file's last member, as `DocumentOf` wrote it; its bytes are taken as they
    // stand, for the server checks the text the game wrote. No string before it can hold the
    // marker: a quote inside a JSON string is escaped.
    const std::string_view marker = ",\"replay\":";
    const std::size_t at = text->find(marker);
    if (at == std::string::npos || text->back() != '}') {
        return std::nullopt;
    }
    // The 1 is the brace that closes the outer document: from {"board":"level-7","replay":{"a":1}}
    // this takes {"a":1}.
    return text->substr(at + marker.size(), text->size() - at - marker.size() - 1);
}

// Adds up the sizes noted at load and write time, so checking the caps does not touch the disk.
std::uintmax_t SubmissionQueue::TotalBytes() const {
    std::uintmax_t total = 0;
    for (const BoardSubmission& item : m_items) {
        total += item.bytes;
    }
    return total;
}

std::string SubmissionQueue::DocumentOf(const BoardSubmission& submission,
                                        const std::string* replayText) const {
    eng::Json document{{"board", submission.board},  {"state", BoardSubmission::StateName(submission.state)},
                       {"run", submission.run},      {"rank", submission.rank},
                       {"score", submission.score},  {"height", submission.height},
                       {"reason", submission.reason}};
    std::string text = document.dump();
    if (replayText) {
        // The replay goes in as the game wrote it, byte for byte: the server checks that text.
        text.pop_back();
        // ReplayText searches for exactly this marker, comma included and without spaces, so the
        // two must change together. Nothing may be added after the replay, as the reader takes
        // everything up to the last brace.
        text += ",\"replay\":" + *replayText + "}";
    }
    return text;
}

bool SubmissionQueue::WriteFile(const BoardSubmission& submission, const std::string* replayText) {
    std::error_code error;
    // The folder is made on the first write. Its error is not looked at here, because the write
    // below then fails and reports it.
    std::filesystem::create_directories(m_folder, error);
    const eng::Check written =
        eng::AtomicFile::Write(PathOf(submission.number), DocumentOf(submission, replayText), false);
    if (!written) {
        eng::Log::Warning("boards: " + written.Message());
        return false;
    }
    if (m_afterWrite) {
        m_afterWrite();
    }
    return true;
}

void SubmissionQueue::Remove(std::size_t index) {
    std::error_code error;
    // The file name comes from the item's number, so the file goes before the item is erased.
    std::filesystem::remove(PathOf(m_items[index].number), error);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_afterWrite) {
        m_afterWrite();
    }
}

// Drops one run per round until both limits hold. The oldest settled run goes first, and only
// without one does the oldest of the rest go: with 3 and 5 unsettled and 4 settled, 4 is dropped
// first, then 3.
void SubmissionQueue::KeepWithinCaps() {
    const auto overCaps = [this] { return m_items.size() > kMaxSubmissions || TotalBytes() > kMaxBytes; };
    while (overCaps() && !m_items.empty()) {
        const auto settled = std::find_if(m_items.begin(), m_items.end(),
                                          [](const BoardSubmission& item) { return item.IsSettled(); });
        const std::size_t index =
            settled != m_items.end() ? static_cast<std::size_t>(settled - m_items.begin()) : 0;
        if (!m_items[index].IsSettled()) {
            eng::Log::Warning("boards: the queue is full; the oldest run for " + m_items[index].board +
                              " is dropped unsent");
        }
        Remove(index);
    }
}

} // namespace Torvik::Aeloria
