#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace Torvik::Aeloria::KillTest {

/// What a store holds of the progress that must never go back.
struct Progress {
    bool saved = false;            ///< a save document was found
    std::set<int> unlockedLevels;  ///< indexes of the unlocked level records
    std::set<int> passedLevels;    ///< indexes of the passed level records
    std::set<int> ownedCharacters; ///< indexes of the unlocked character records
    int coin = 0;
};

/// The outcome of reading one store file: a fault (empty when it reads as the game reads it) and
/// the progress it holds.
struct StoreReading {
    std::string fault;
    Progress progress;
};

/// Reads the store file at `file` as the game does at start: a JSON object of strings and
/// integers whose "GameData" string is a save document the game accepts. A missing file is an
/// empty store.
StoreReading ReadStore(const std::filesystem::path& file);

/// Empty, or what went back from `before` to `after`. Coins are compared only when `coinsKept`
/// (nothing spent them in between).
std::string FindRegression(const Progress& before, const Progress& after, bool coinsKept);

/// Damaged copies that the game kept aside in `folder`: after a kill there must be none, since
/// every write is atomic.
std::string FindDamagedCopies(const std::filesystem::path& folder);

} // namespace Torvik::Aeloria::KillTest
