#include "game/replay/ReplayShelf.h"

#include "engine/core/Fnv1a.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/system/FileReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

/// Far beyond an hour's run; a bigger file is not one of ours.
constexpr std::size_t kMaxReplayBytes = Replay::kMaxTextBytes;
/// One name and digest per level; a bigger list is not one of ours.
constexpr std::size_t kMaxTrustedBytes = 1024ull * 1024ull;
constexpr const char* kTrustedName = "trusted.json";
constexpr std::string_view kBestPrefix = "best-level-";
constexpr std::string_view kPendingPrefix = "pending-level-";
constexpr std::string_view kAssistedPrefix = "best-assisted-level-";
const std::string kDailyPrefix = "daily-";

/// FNV-1a of the file's text: it tells an edited or swapped file from the one that was trusted.
/// It proves nothing against someone who rewrites the list too; see docs/replay-trust.md.
std::string Digest(std::string_view text) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(eng::Fnv1a::Of(text)));
    return hex;
}

/// The level of a "best-level-N.json" or "pending-level-N.json" name, or 0.
int LevelOfName(std::string_view name) {
    for (const std::string_view prefix : {kBestPrefix, kPendingPrefix}) {
        if (!name.starts_with(prefix) || !name.ends_with(".json")) {
            continue;
        }
        const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 5);
        int level = 0;
        const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
        return fault == std::errc() && end == digits.data() + digits.size() && level > 0 ? level : 0;
    }
    return 0;
}

/// Refuses a file kept as level `level`'s run that is no run of that level.
eng::Check RightLevel(const Replay& replay, int level) {
    if (replay.endless) {
        return eng::Error("it holds an endless run, kept as level " + std::to_string(level) + "'s");
    }
    if (replay.level != level) {
        return eng::Error("it holds a run of level " + std::to_string(replay.level) + ", kept as level " +
                          std::to_string(level) + "'s");
    }
    return {};
}

/// The replay kept at `path`: nothing when there is no file, refused when it is damaged.
eng::Result<std::optional<Replay>> KeptReplayAt(const fs::path& path) {
    std::error_code missing;
    if (!fs::exists(path, missing)) {
        return std::optional<Replay>();
    }
    eng::Result<Replay> read = ReplayShelf::Load(path);
    if (!read) {
        return read.TakeError();
    }
    return std::optional<Replay>(std::move(read).Value());
}

} // namespace

std::filesystem::path ReplayShelf::BestPath(int level) const {
    return m_folder / (std::string(kBestPrefix) + std::to_string(level) + ".json");
}

std::filesystem::path ReplayShelf::AssistedBestPath(int level) const {
    return m_folder / (std::string(kAssistedPrefix) + std::to_string(level) + ".json");
}

void ReplayShelf::KeepAssisted(const Replay& replay, const std::string& text) const {
    const eng::Result<Replay> kept = Load(AssistedBestPath(replay.level));
    const bool stands = kept && kept->CheckPlayable(replay.version, replay.contentStamp).Ok();
    if (!stands || Beats(replay, *kept)) {
        Write(AssistedBestPath(replay.level), text);
    }
}

std::filesystem::path ReplayShelf::PendingPath(int level) const {
    return m_folder / (std::string(kPendingPrefix) + std::to_string(level) + ".json");
}

std::filesystem::path ReplayShelf::RefusedPath(int level) const {
    return m_folder / ("refused-level-" + std::to_string(level) + ".json");
}

void ReplayShelf::Keep(const Replay& replay) const {
    std::error_code error;
    fs::create_directories(m_folder, error);
    if (error) {
        eng::Log::Warning("replays: cannot make " + m_folder.string() + ": " + error.message());
        return;
    }
    const std::string text = replay.ToText();
    Write(LastPath(), text);
    // An endless run is no level's run: it never stands for the level it was started from.
    if (replay.endless) {
        return;
    }
    if (replay.IsAssisted()) {
        // Never in the place of the level's best, whose ghost every run races.
        KeepAssisted(replay, text);
        return;
    }
    const int level = replay.level;
    std::optional<Replay> best = Best(level);
    // A best that this game cannot play back (an older version's) no longer counts: its ghost is
    // never shown, and it would otherwise stand until the old score was beaten.
    const bool playable = best && best->CheckPlayable(replay.version, replay.contentStamp).Ok();
    if (playable && !IsTrusted(level)) {
        // Not written by this game, and no second game can play it back while this one runs: it
        // waits for the next start, and this run is measured against nothing.
        const std::string name = BestPath(level).filename().string();
        fs::rename(BestPath(level), PendingPath(level), error);
        if (error) {
            eng::Log::Warning("replays: " + name +
                              " is no run this game kept, and cannot be moved: " + error.message());
            return;
        }
        eng::Log::Warning("replays: " + name + " is no run this game kept; it is checked at the next start");
        best.reset();
    }
    if (!best || !playable || Beats(replay, *best)) {
        WriteTrusted(level, text);
    }
}

std::optional<Replay> ReplayShelf::Best(int level) const {
    eng::Result<std::optional<Replay>> best = FindBest(level);
    if (!best) {
        eng::Log::Warning("replays: ignoring a kept replay: " + best.Message());
    }
    return std::move(best).ValueOr(std::nullopt);
}

eng::Result<std::optional<Replay>> ReplayShelf::FindBest(int level) const {
    return KeptReplayAt(BestPath(level));
}

bool ReplayShelf::IsTrusted(int level) const {
    const std::optional<std::string> trusted = TrustedDigest(level);
    return trusted && DigestOf(BestPath(level)) == trusted;
}

bool ReplayShelf::HasUncheckedFiles() const {
    for (const int level : LevelsWithFiles()) {
        std::error_code missing;
        if (fs::exists(PendingPath(level), missing) || !IsTrusted(level)) {
            return true;
        }
    }
    return false;
}

void ReplayShelf::CheckKept(const std::string& version, const std::string& content,
                            const PlayBack& playBack) const {
    for (const int level : LevelsWithFiles()) {
        CheckBest(level, version, content, playBack);
        CheckPending(level, version, content, playBack);
    }
}

void ReplayShelf::CheckBest(int level, const std::string& version, const std::string& content,
                            const PlayBack& playBack) const {
    std::error_code missing;
    if (!fs::exists(BestPath(level), missing) || IsTrusted(level)) {
        return;
    }
    const eng::Result<Replay> best = Load(BestPath(level));
    // A damaged file is warned about when a run replaces it; another version's run gives way to
    // the next run kept, and is never shown meanwhile.
    if (!best || !best->CheckPlayable(version, content)) {
        return;
    }
    eng::Check holds = RightLevel(*best, level);
    if (holds) {
        holds = playBack(*best);
    }
    if (!holds) {
        SetAside(BestPath(level), level, holds.Message());
    } else if (const std::optional<std::string> digest = DigestOf(BestPath(level))) {
        Trust(level, *digest);
    }
}

void ReplayShelf::CheckPending(int level, const std::string& version, const std::string& content,
                               const PlayBack& playBack) const {
    const fs::path path = PendingPath(level);
    std::error_code error;
    if (!fs::exists(path, error)) {
        return;
    }
    const eng::Result<Replay> pending = Load(path);
    eng::Check holds = pending ? pending->CheckPlayable(version, content) : pending.TakeError();
    if (holds) {
        holds = RightLevel(*pending, level);
    }
    if (holds) {
        holds = playBack(*pending);
    }
    if (!holds) {
        SetAside(path, level, holds.Message());
        return;
    }
    // The best has been checked already: what is left of it stands, unless another version wrote it.
    const std::optional<Replay> best = FindBest(level).ValueOr(std::nullopt);
    if (best && best->CheckPlayable(version, content) && !Beats(*pending, *best)) {
        fs::remove(path, error);
        return;
    }
    const std::optional<std::string> digest = DigestOf(path);
    fs::rename(path, BestPath(level), error);
    if (error) {
        eng::Log::Warning("replays: cannot keep " + path.string() + " as the best: " + error.message());
    } else if (digest) {
        Trust(level, *digest);
    }
}

eng::Result<Replay> ReplayShelf::Load(const std::filesystem::path& path) {
    const eng::FileReader::Result read = eng::FileReader::Read(path, kMaxReplayBytes);
    if (!read.Ok()) {
        return eng::Error("cannot read " + read.error);
    }
    return Replay::Parse(read.text).Within(path.string());
}

std::vector<int> ReplayShelf::LevelsWithFiles() const {
    std::vector<int> levels;
    std::error_code error;
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        if (const int level = LevelOfName(it->path().filename().string()); level > 0) {
            levels.push_back(level);
        }
    }
    // Directory order differs between systems; the checks and their log lines must not.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

bool ReplayShelf::WriteTrusted(int level, const std::string& text) const {
    if (!Write(BestPath(level), text)) {
        return false;
    }
    Trust(level, Digest(text));
    return true;
}

void ReplayShelf::Trust(int level, const std::string& digest) const {
    const fs::path path = m_folder / kTrustedName;
    eng::Json list = eng::Json::object();
    if (const std::optional<std::string> text = eng::AtomicFile::Read(path, kMaxTrustedBytes)) {
        eng::Json read = eng::ParseJson(*text).ValueOr({});
        // A damaged list costs a playback of each best at the next start, nothing more.
        list = read.is_object() ? std::move(read) : std::move(list);
    }
    list[BestPath(level).filename().string()] = digest;
    Write(path, list.dump(1));
}

std::optional<std::string> ReplayShelf::TrustedDigest(int level) const {
    const std::optional<std::string> text = eng::AtomicFile::Read(m_folder / kTrustedName, kMaxTrustedBytes);
    if (!text) {
        return std::nullopt;
    }
    const eng::Json list = eng::ParseJson(*text).ValueOr({});
    const std::string name = BestPath(level).filename().string();
    if (!list.is_object() || !list.contains(name) || !list[name].is_string()) {
        return std::nullopt;
    }
    return list[name].get<std::string>();
}

std::optional<std::string> ReplayShelf::DigestOf(const std::filesystem::path& path) {
    const eng::FileReader::Result read = eng::FileReader::Read(path, kMaxReplayBytes);
    return read.Ok() ? std::optional(Digest(read.text)) : std::nullopt;
}

void ReplayShelf::SetAside(const std::filesystem::path& from, int level, const std::string& reason) const {
    std::error_code error;
    fs::rename(from, RefusedPath(level), error);
    eng::Log::Warning("replays: " + from.filename().string() + " is refused (" +
                      (error ? "and cannot be moved: " + error.message()
                             : "set aside as " + RefusedPath(level).filename().string()) +
                      "): " + reason);
}

bool ReplayShelf::Write(const std::filesystem::path& path, const std::string& text) const {
    if (const eng::Check written = eng::AtomicFile::Write(path, text, false); !written) {
        eng::Log::Warning("replays: cannot keep " + path.string() + ": " + written.Message());
        return false;
    }
    return true;
}

std::filesystem::path ReplayShelf::DailyPath(const std::string& date) const {
    return m_folder / (kDailyPrefix + date + ".json");
}

void ReplayShelf::KeepDaily(const Replay& replay) const {
    if (replay.daily.empty() || replay.IsAssisted()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) {
        eng::Log::Warning("replays: cannot make " + m_folder.string() + ": " + error.message());
        return;
    }
    const eng::Result<std::optional<Replay>> kept = FindDaily(replay.daily);
    if (!kept) {
        eng::Log::Warning("replays: replacing a damaged daily replay: " + kept.Message());
    }
    const std::optional<Replay> best = kept.ValueOr(std::nullopt);
    const bool bestStands = best && best->CheckPlayable(replay.version, replay.contentStamp).Ok();
    const bool beaten = bestStands && (replay.height > best->height ||
                                       (replay.height == best->height && replay.score > best->score));
    if (!bestStands || beaten) {
        Write(DailyPath(replay.daily), replay.ToText());
    }
}

eng::Result<std::optional<Replay>> ReplayShelf::FindDaily(const std::string& date) const {
    return KeptReplayAt(DailyPath(date));
}

void ReplayShelf::PruneDaily(const std::vector<std::string>& keptDates) const {
    std::error_code error;
    std::vector<std::filesystem::path> dropped;
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kDailyPrefix) || !name.ends_with(".json")) {
            continue;
        }
        const std::string date = name.substr(kDailyPrefix.size(), name.size() - kDailyPrefix.size() - 5);
        if (std::find(keptDates.begin(), keptDates.end(), date) == keptDates.end()) {
            dropped.push_back(it->path());
        }
    }
    // Removed after the walk: a folder changed while it is walked may skip or repeat entries.
    for (const std::filesystem::path& path : dropped) {
        if (std::error_code removed; !std::filesystem::remove(path, removed) && removed) {
            eng::Log::Warning("replays: cannot remove " + path.string() + ": " + removed.message());
        }
    }
}

} // namespace Torvik::Aeloria
