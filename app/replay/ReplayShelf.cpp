/*
 * Keeps runs as JSON files in one folder and decides which of them stays the best. A run passes
 * one of two gates, by level or by day, which loads the kept file, asks whether it can still be
 * played back, compares results and overwrites it only when the new run wins. Lookups build a path
 * from the level or date, answer an absent file with nothing and no error, and hand the rest to
 * one loader with a size limit. The folder path is the only state, so each answer comes from disk.
 */
#include "app/replay/ReplayShelf.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/system/FileReader.h"

#include <algorithm>

namespace Torvik::Aeloria {
namespace {

/// Far beyond an hour's run; a bigger file is not one of ours.
constexpr std::size_t kMaxReplayBytes = 64ull * 1024ull * 1024ull;
// DailyPath builds names with this prefix, and PruneDaily recognises daily files and cuts out
// their dates by it. The two must agree, or pruning would overlook files or misread their dates.
const std::string kDailyPrefix = "daily-";

} // namespace

std::filesystem::path ReplayShelf::BestPath(int level) const {
    return m_folder / ("best-level-" + std::to_string(level) + ".json");
}

void ReplayShelf::Keep(const Replay& replay) const {
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) {
        eng::Log::Warning("replays: cannot make " + m_folder.string() + ": " + error.message());
        return;
    }
    // Written before any comparison, so an endless run or one that loses to the best is still kept
    // as the last.
    Write(LastPath(), replay);
    // An endless run is no level's run: it never stands for the level it was started from.
    if (replay.endless) {
        return;
    }
    const std::optional<Replay> best = Best(replay.level);
    // A best that this game cannot play back (an older version's) no longer counts: its ghost is
    // never shown, and it would otherwise stand until the old score was beaten.
    const bool bestStands = best && best->Refusal(replay.version, replay.contentStamp).empty();
    // An equal score leaves the older best in place: 500 against 500 writes nothing, 501 replaces
    // it. Testing bestStands first also keeps best->score from being read when there is no best.
    if (!bestStands || replay.score > best->score) {
        Write(BestPath(replay.level), replay);
    }
}

std::optional<Replay> ReplayShelf::Best(int level) const {
    std::string error;
    std::optional<Replay> best = FindBest(level, error);
    if (!best && !error.empty()) {
        eng::Log::Warning("replays: ignoring a kept replay: " + error);
    }
    return best;
}

std::optional<Replay> ReplayShelf::FindBest(int level, std::string& error) const {
    error.clear();
    const std::filesystem::path path = BestPath(level);
    std::error_code missing;
    // With an error code this does not throw. A query that fails also returns false, so it counts
    // as none kept and error stays empty.
    if (!std::filesystem::exists(path, missing)) {
        return std::nullopt;
    }
    return Load(path, error);
}

std::optional<Replay> ReplayShelf::Load(const std::filesystem::path& path, std::string& error) {
    const eng::FileReader::Result read = eng::FileReader::Read(path, kMaxReplayBytes);
    if (!read.Ok()) {
        error = "cannot read " + read.error;
        return std::nullopt;
    }
    std::optional<Replay> replay = Replay::Parse(read.text, error);
    if (!replay) {
        // The path is put in front because the callers here log the reason without naming the file
        // themselves.
        error = path.string() + ": " + error;
    }
    return replay;
}

std::filesystem::path ReplayShelf::DailyPath(const std::string& date) const {
    return m_folder / (kDailyPrefix + date + ".json");
}

void ReplayShelf::KeepDaily(const Replay& replay) const {
    if (replay.daily.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) {
        eng::Log::Warning("replays: cannot make " + m_folder.string() + ": " + error.message());
        return;
    }
    std::string damage;
    // An absent and a damaged file both give no best; only the text in damage tells them apart,
    // and only damage is worth a warning.
    const std::optional<Replay> best = FindDaily(replay.daily, damage);
    if (!damage.empty()) {
        eng::Log::Warning("replays: replacing a damaged daily replay: " + damage);
    }
    const bool bestStands = best && best->Refusal(replay.version, replay.contentStamp).empty();
    // Height decides and score only breaks a tie. Against a best of height 120 and score 900, a
    // run of 121 and 100 wins, while one of 120 and 900 does not.
    const bool beaten = bestStands && (replay.height > best->height ||
                                       (replay.height == best->height && replay.score > best->score));
    if (!bestStands || beaten) {
        Write(DailyPath(replay.daily), replay);
    }
}

std::optional<Replay> ReplayShelf::FindDaily(const std::string& date, std::string& error) const {
    error.clear();
    const std::filesystem::path path = DailyPath(date);
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        return std::nullopt;
    }
    return Load(path, error);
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
        // The 5 is the length of ".json": "daily-YYYY-MM-DD.json" has 21 characters, and taking
        // off 6 and 5 leaves the 10 of the date. Prefix and ending cannot overlap in a name, so
        // the subtraction never drops below zero.
        const std::string date = name.substr(kDailyPrefix.size(), name.size() - kDailyPrefix.size() - 5);
        if (std::find(keptDates.begin(), keptDates.end(), date) == keptDates.end()) {
            dropped.push_back(it->path());
        }
    }
    // Removed after the walk: a folder changed while it is walked may skip or repeat entries.
    for (const std::filesystem::path& path : dropped) {
        // A file that is already gone makes remove return false with no error, so only a real
        // failure is warned about.
        if (std::error_code removed; !std::filesystem::remove(path, removed) && removed) {
            eng::Log::Warning("replays: cannot remove " + path.string() + ": " + removed.message());
        }
    }
}

void ReplayShelf::Write(const std::filesystem::path& path, const Replay& replay) const {
    if (const std::string error = eng::AtomicFile::Write(path, replay.ToText(), false); !error.empty()) {
        eng::Log::Warning("replays: cannot keep " + path.string() + ": " + error);
    }
}

} // namespace Torvik::Aeloria
