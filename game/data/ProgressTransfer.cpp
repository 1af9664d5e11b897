#include "game/data/ProgressTransfer.h"

#include "engine/core/Result.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/system/FileReader.h"
#include "game/GameEnums.h"
#include "game/data/GameData.h"
#include "game/data/Pref.h"
#include "game/data/SaveRules.h"

#include <optional>
#include <string>

namespace Torvik::Aeloria {
namespace {

/// Far beyond any save document; a bigger file is not one.
constexpr std::size_t kMaxDocumentBytes = 4ull * 1024ull * 1024ull;

/// What an import replaces in the store, to put back when the import cannot be written.
struct StoredValues {
    // No value means the key was absent, which differs from an empty string or a 0 and has to be
    // restored as absence.
    std::optional<std::string> document;
    std::optional<int> firstTime;

    static StoredValues Of(const eng::PreferenceStore& store) {
        StoredValues values;
        const std::string documentKey = Pref::Key(PrefKey::GameData);
        const std::string firstTimeKey = Pref::Key(PrefKey::IsFirstTime);
        if (store.HasKey(documentKey)) {
            values.document = store.GetString(documentKey);
        }
        if (store.HasKey(firstTimeKey)) {
            values.firstTime = store.GetInt(firstTimeKey);
        }
        return values;
    }
    // Deletes a key that did not exist before instead of writing a blank. For the first-launch
    // flag this matters: an absent key reads as a first launch, while a stored 0 does not.
    void PutBack(eng::PreferenceStore& store) const {
        const std::string documentKey = Pref::Key(PrefKey::GameData);
        const std::string firstTimeKey = Pref::Key(PrefKey::IsFirstTime);
        document ? store.SetString(documentKey, *document) : store.DeleteKey(documentKey);
        firstTime ? store.SetInt(firstTimeKey, *firstTime) : store.DeleteKey(firstTimeKey);
    }
};

} // namespace

eng::Check ProgressTransfer::Export(const eng::PreferenceStore& store, const std::filesystem::path& file) {
    const std::string key = Pref::Key(PrefKey::GameData);
    if (!store.HasKey(key)) {
        return eng::Error(
            "there is no progress to export yet (the game has never been started with this data folder)");
    }
    // A link would be replaced by a plain file, a pipe or a device by a file of that name: the
    // player meant neither.
    if (const eng::Check plain = eng::AtomicFile::CheckPlainDestination(file); !plain) {
        return eng::Error(plain.Message() + "; export to a plain file");
    }
    if (const eng::Check written = eng::AtomicFile::Write(file, store.GetString(key), false); !written) {
        return written.TakeError().Within("cannot write " + file.string());
    }
    return {};
}

eng::Check ProgressTransfer::Import(eng::PreferenceStore& store, const std::filesystem::path& file) {
    const eng::FileReader::Result read = eng::FileReader::Read(file, kMaxDocumentBytes);
    if (!read.Ok()) {
        return eng::Error("cannot read " + read.error);
    }
    return ImportDocument(store, read.text, file.string());
}

eng::Check ProgressTransfer::ImportDocument(eng::PreferenceStore& store, const std::string& document,
                                            const std::string& source) {
    if (document.size() > kMaxDocumentBytes) {
        return eng::Error(source + " is too big to be a save document");
    }
    GameDataState checked;
    eng::Check read = GameData::ReadDocument(document, checked);
    if (read) {
        // The load accepts any object; one that holds no progress would replace it with nothing.
        read = SaveRules::CheckSaveDocument(document);
    }
    if (!read) {
        return eng::Error(source + " is not a save document: " + read.Message());
    }
    const std::string key = Pref::Key(PrefKey::GameData);
    if (const eng::Check storable = store.CheckStorable(key, document); !storable) {
        return storable.TakeError().Within(source + " cannot be stored");
    }
    if (store.HasKey(key)) {
        const std::filesystem::path aside = store.FilePath().parent_path() / kKeptAsideName;
        if (const eng::Check kept = eng::AtomicFile::Write(aside, store.GetString(key), true); !kept) {
            return kept.TakeError().Within("cannot keep the current progress aside as " + aside.string());
        }
    }
    const StoredValues before = StoredValues::Of(store);
    store.SetString(key, document);
    // Otherwise the next start would take the folder for a first launch and start over.
    store.SetInt(Pref::Key(PrefKey::IsFirstTime), 0);
    store.Flush();
    if (std::string error = store.LastWriteError(); !error.empty()) {
        // Refused means nothing changed: a later write must not carry the import after all.
        before.PutBack(store);
        return eng::Error("cannot store the imported progress: " + error);
    }
    return {};
}

} // namespace Torvik::Aeloria
