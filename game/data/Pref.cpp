/*
 * Maps the game's few saved values to string and integer entries of one shared preference store.
 * Each access fetches the store pointer anew and checks it for null, so attaching or detaching a
 * store takes effect at the next call. Flags travel as integers through `GetBool` and `SetBool`,
 * while the previous document is read from the backup file, past the store.
 */
#include "game/data/Pref.h"

#include "engine/core/Json.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"

namespace Torvik::Aeloria {
namespace {

// Borrowed, never deleted here; whoever destroys the store must first detach it with
// `SetStore(nullptr)`.
eng::PreferenceStore* g_store = nullptr;

// Tests and tools may run the game's logic without a store; reads then give their defaults.
eng::PreferenceStore* AttachedStore() {
    return g_store;
}

} // namespace

void Pref::SetStore(eng::PreferenceStore* store) {
    g_store = store;
}

eng::PreferenceStore* Pref::Store() {
    return g_store;
}

std::string Pref::Key(PrefKey key) {
    return std::string(ToString(key));
}

std::string Pref::GetGameData() {
    eng::PreferenceStore* store = AttachedStore();
    return store ? store->GetString(Key(PrefKey::GameData)) : std::string{};
}

std::optional<int> Pref::GetGameDataNumber() {
    eng::PreferenceStore* store = AttachedStore();
    const std::string key = Key(PrefKey::GameData);
    // Checking the type first keeps a missing key or a stored document apart from a real number 0.
    if (!store || !store->HoldsInt(key)) {
        return std::nullopt;
    }
    return store->GetInt(key, 0);
}

void Pref::SetGameData(const std::string& document) {
    if (eng::PreferenceStore* store = AttachedStore()) {
        store->SetString(Key(PrefKey::GameData), document);
    }
}

bool Pref::GetIsFirstTime() {
    return GetBool(Key(PrefKey::IsFirstTime), true);
}

void Pref::SetIsFirstTime(bool isFirstTime) {
    SetBool(Key(PrefKey::IsFirstTime), isFirstTime);
}

int Pref::GetBestScore() {
    eng::PreferenceStore* store = AttachedStore();
    return store ? store->GetInt(Key(PrefKey::BestScore), 0) : 0;
}

void Pref::SetBestScore(int score) {
    eng::PreferenceStore* store = AttachedStore();
    if (!store) {
        return;
    }
    const int stored = store->GetInt(Key(PrefKey::BestScore), 0);
    // A stored 10 survives a score of 7, but a stored or absent 0 is replaced even by -5.
    if (stored < score || stored == 0) {
        store->SetInt(Key(PrefKey::BestScore), score);
    }
}

void Pref::SetBool(const std::string& key, bool isOn) {
    if (eng::PreferenceStore* store = AttachedStore()) {
        store->SetInt(key, isOn ? 1 : 0);
    }
}

bool Pref::GetBool(const std::string& key, bool defaultVal) {
    eng::PreferenceStore* store = AttachedStore();
    // An absent key must be told from a stored 0: the first-launch flag defaults to true, yet
    // reads false once 0 is stored.
    if (!store || !store->HasKey(key)) {
        return defaultVal;
    }
    // A key that holds a string has no integer; it reads as "not 1".
    return store->GetInt(key, 0) == 1;
}

std::string Pref::GetPreviousGameData() {
    eng::PreferenceStore* store = AttachedStore();
    if (!store) {
        return {};
    }
    const auto text = eng::AtomicFile::Read(eng::AtomicFile::BackupPath(store->FilePath()),
                                            eng::PreferenceStore::kMaxFileBytes);
    if (!text) {
        return {};
    }
    // Text that does not parse becomes an empty value here, so a damaged backup ends as an empty
    // string like a missing one.
    const eng::Json previous = eng::ParseJson(*text).ValueOr({});
    const auto found = previous.is_object() ? previous.find(Key(PrefKey::GameData)) : previous.end();
    // The type is checked before the conversion, because the entry may hold a number instead of a
    // document.
    return found != previous.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

std::filesystem::path Pref::DataFolder() {
    eng::PreferenceStore* store = AttachedStore();
    return store ? store->FilePath().parent_path() : std::filesystem::path{};
}

void Pref::Flush() {
    if (eng::PreferenceStore* store = AttachedStore()) {
        store->Flush();
    }
}

} // namespace Torvik::Aeloria
