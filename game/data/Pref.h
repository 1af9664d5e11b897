#pragma once

#include "game/GameEnums.h"

#include <filesystem>
#include <optional>
#include <string>

namespace eng {
class PreferenceStore;
}

namespace Torvik::Aeloria {

/// The game's keys in the preference store: the save document, the first-launch flag and a
/// best-score integer. Holds no state of its own besides the store it is handed.
///
/// The application owns the store and hands it over with `SetStore` at start-up, before any
/// manager wakes; tests hand over one of their own. Without a store every read gives its default
/// and every write is dropped.
class Pref {
public:
    /// Uses `store` from now on; null detaches it. The store must outlive its use here.
    static void SetStore(eng::PreferenceStore* store);
    static eng::PreferenceStore* Store();

    /// The key string of `key` ("GameData" for `PrefKey::GameData`).
    static std::string Key(PrefKey key);

    /// The save document stored under "GameData"; empty when there is none.
    static std::string GetGameData();
    /// The number under "GameData" when the key holds one instead of a document (damage).
    static std::optional<int> GetGameDataNumber();
    /// Stores the save document; the store writes it to the disk off the main thread.
    static void SetGameData(const std::string& document);

    /// "IsFirstTime" as a flag; true when it was never stored.
    static bool GetIsFirstTime();
    static void SetIsFirstTime(bool isFirstTime);

    /// The integer under "BestScore"; 0 when absent.
    static int GetBestScore();
    /// Stores `score` only when the stored integer is lower than it or is 0.
    static void SetBestScore(int score);

    /// Stores 1 for true and 0 for false.
    static void SetBool(const std::string& key, bool isOn);
    /// `defaultVal` when `key` is absent; otherwise true exactly when it holds the integer 1.
    static bool GetBool(const std::string& key, bool defaultVal = false);

    /// The save document of the store's previous good copy on the disk; empty when there is none.
    static std::string GetPreviousGameData();
    /// The folder that holds the store's file; empty without a store.
    static std::filesystem::path DataFolder();
    /// Blocks until every change handed to the store is on the disk.
    static void Flush();
};

} // namespace Torvik::Aeloria
