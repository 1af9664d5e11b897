/*
 * Reads a game's store back from disk and judges it. `ReadStore` works inward, from the file to
 * its JSON object, the types of its values and the save document held inside as a string, and
 * boils that down to a `Progress`. `FindRegression` then compares two of those, while
 * `FindDamagedCopies` looks at file names only. Faults are returned as text, with an empty string
 * for none, and each check stops at the first it finds.
 */
#include "tools/killtest/StoreCheck.h"

#include "engine/core/Json.h"
#include "engine/storage/AtomicFile.h"
#include "game/data/GameData.h"

namespace Torvik::Aeloria::KillTest {
namespace {

// A record is known by its 0-based position, so two results are comparable only while records keep
// their places.
template <class Record, class Test>
std::set<int> IndexesWhere(const std::vector<Record>& records, Test test) {
    std::set<int> found;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (test(records[i])) {
            found.insert(static_cast<int>(i));
        }
    }
    return found;
}

Progress ProgressOf(const GameDataState& state) {
    Progress progress;
    // Tells a store with a save document from one without, which `FindRegression` relies on.
    progress.saved = true;
    progress.unlockedLevels = IndexesWhere(state.levelDatas, [](const LevelData& l) { return l.isUnlocked; });
    progress.passedLevels = IndexesWhere(state.levelDatas, [](const LevelData& l) { return l.isPassed; });
    progress.ownedCharacters =
        IndexesWhere(state.playerDatas, [](const PlayerData& p) { return p.isUnlocked; });
    progress.coin = state.coin;
    return progress;
}

// Only losses count: going from 0, 1, 2 to 0, 2, 3 reports 1 and ignores the new 3.
std::string Missing(const std::set<int>& before, const std::set<int>& after, const std::string& what) {
    for (int index : before) {
        if (!after.contains(index)) {
            return what + " " + std::to_string(index) + " was lost";
        }
    }
    return {};
}

} // namespace

StoreReading ReadStore(const std::filesystem::path& file) {
    StoreReading reading;
    const auto text = eng::AtomicFile::Read(file);
    if (!text) {
        // A missing file is no fault, as a game may be killed before its first write or between
        // two renames. Only a file that exists but cannot be read is one.
        if (std::filesystem::exists(file)) {
            reading.fault = file.string() + " cannot be read";
        }
        return reading;
    }
    const eng::Result<eng::Json> parsed = eng::ParseJson(*text);
    if (!parsed || !parsed->is_object()) {
        reading.fault =
            file.string() + " is not a JSON object" + (parsed ? "" : " (" + parsed.Message() + ")");
        return reading;
    }
    const eng::Json& store = *parsed;
    for (const auto& [key, value] : store.items()) {
        // Fractions, booleans, nulls and nested values are refused under any key, not just the one
        // read below.
        if (!value.is_string() && !value.is_number_integer()) {
            reading.fault = file.string() + ": \"" + key + "\" is neither a string nor a whole number";
            return reading;
        }
    }
    const auto document = store.find("GameData");
    // No save document yet is a valid state here; whether one has been lost is for
    // `FindRegression` to say.
    if (document == store.end()) {
        return reading;
    }
    // The loop above lets whole numbers through, and the string is extracted below.
    if (!document->is_string()) {
        reading.fault = file.string() + ": \"GameData\" is not a string";
        return reading;
    }
    GameDataState state;
    // Uses the game's own reader, so a document is refused here by the same rules.
    if (const eng::Check read = GameData::ReadDocument(document->get<std::string>(), state); !read) {
        reading.fault = file.string() + ": the save document is refused: " + read.Message();
        return reading;
    }
    reading.progress = ProgressOf(state);
    return reading;
}

std::string FindRegression(const Progress& before, const Progress& after, bool coinsKept) {
    // Before the first save there is nothing to lose.
    if (!before.saved) {
        return {};
    }
    if (!after.saved) {
        return "the save document was lost";
    }
    // All three comparisons are made first, then the first loss in this order is returned.
    for (const std::string& lost :
         {Missing(before.unlockedLevels, after.unlockedLevels, "unlocked level"),
          Missing(before.passedLevels, after.passedLevels, "passed level"),
          Missing(before.ownedCharacters, after.ownedCharacters, "owned character")}) {
        if (!lost.empty()) {
            return lost;
        }
    }
    // An unchanged count passes; the caller checks the exact sum where it can.
    if (coinsKept && after.coin < before.coin) {
        return "coins went back from " + std::to_string(before.coin) + " to " + std::to_string(after.coin);
    }
    return {};
}

std::string FindDamagedCopies(const std::filesystem::path& folder) {
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos) {
            return "a damaged copy was kept aside: " + name;
        }
    }
    return {};
}

} // namespace Torvik::Aeloria::KillTest
