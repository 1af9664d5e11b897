/*
 * Checks that progress can be carried from one preference store to another, as a file or as picked
 * text, and that a refused transfer changes nothing. Most tests fill a store under "here", one
 * under "there" or both, run an export or import, then compare the saved document with a copy
 * taken beforehand. An accepted import also keeps the replaced document in a file beside the
 * store. Errors come back as messages, and an empty one means success.
 */
#include "game/data/ProgressTransfer.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GameEnums.h"
#include "game/data/GameData.h"
#include "game/data/Pref.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

class ProgressTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs side by side apart, and the test's name does the same for
        // tests within one run.
        m_folder = fs::temp_directory_path() /
                   ("aeloria-transfer-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "here");
        fs::create_directories(m_folder / "there");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    /// A store in `place` holding a save document with `coins` coins.
    std::unique_ptr<eng::PreferenceStore> StoreWith(const std::string& place, int coins) const {
        auto store = std::make_unique<eng::PreferenceStore>(m_folder / place / "prefs.json",
                                                            eng::PreferenceStore::WriteMode::Immediate);
        GameDataState state;
        // The coins are the one thing that varies, so stores made with different amounts hold
        // different documents and a replaced one can be told from the original.
        state.coin = coins;
        state.curLevelId = 2;
        state.levelDatas = {{true, true, 2, 300}, {true, false, 0, 0}, {true, false, 0, 0}};
        state.playerDatas = {{true}};
        state.questDatas = {{3, false}};
        store->SetString(Pref::Key(PrefKey::GameData), eng::JsonSerializer::ToText(state));
        return store;
    }
    /// A real save document, as the game stores it.
    static GameDataState SavedState() {
        GameDataState state;
        state.coin = 77;
        state.levelDatas = {{true, false, 0, 0}};
        state.playerDatas = {{true}};
        return state;
    }
    /// What a player might pick by mistake: the store's own file.
    static std::string PreferenceFileText() {
        eng::Json prefs;
        // The save goes in as a string, not as nested JSON, so fields such as coin are not at the
        // top level of this document.
        prefs["GameData"] = eng::JsonSerializer::ToText(SavedState());
        prefs["IsFirstTime"] = 0;
        return prefs.dump(1, '\t');
    }
    static std::string WithoutLevelRecords() {
        GameDataState state = SavedState();
        // The save is otherwise complete, so a refusal can come from the level list alone.
        state.levelDatas.clear();
        return eng::JsonSerializer::ToText(state);
    }
    /// A valid save whose one timed action holds `quotes` quote characters.
    static std::string WithQuotes(std::size_t quotes) {
        GameDataState state = SavedState();
        // JSON writes a quote as two characters, and storing that text as a string inside the
        // preference file escapes both again, making four. So 300 * 1024 quotes, 307200 of them,
        // take 614400 bytes in the save and 1228800 once stored.
        state.timeActions.emplace_back("gift_time", std::string(quotes, '"'));
        return eng::JsonSerializer::ToText(state);
    }
    std::string Document(const eng::PreferenceStore& store) const {
        return store.GetString(Pref::Key(PrefKey::GameData));
    }

    fs::path m_folder;
};

TEST_F(ProgressTransferTest, ExportThenImportCarriesTheDocumentUnchanged) {
    const auto here = StoreWith("here", 1234);
    const auto there = StoreWith("there", 5);
    // Copied before the import replaces it, to compare with the file kept aside.
    const std::string before = Document(*there);
    const fs::path file = m_folder / "carried.json";
    ASSERT_EQ(ProgressTransfer::Export(*here, file).Message(), "");
    ASSERT_EQ(ProgressTransfer::Import(*there, file).Message(), "");
    EXPECT_EQ(Document(*there), Document(*here));
    // What was there before is kept aside, and the new document is on the disk.
    EXPECT_EQ(eng::AtomicFile::Read(m_folder / "there" / ProgressTransfer::kKeptAsideName), before);
    // A second store over the same path has to read the file, so it shows what was written and not
    // what the first store remembers.
    const eng::PreferenceStore reopened(m_folder / "there" / "prefs.json",
                                        eng::PreferenceStore::WriteMode::Immediate);
    EXPECT_EQ(Document(reopened), Document(*here));
    // StoreWith never sets this key and the fallback is 1, so a 0 can only have come from the
    // import.
    EXPECT_EQ(reopened.GetInt(Pref::Key(PrefKey::IsFirstTime), 1), 0);
}

TEST_F(ProgressTransferTest, TheBoardsPlayerTravelsWithTheProgressAndOlderSavesReadWithout) {
    GameDataState state = SavedState();
    state.boardPlayer = "p-123";
    state.boardSecret = "s3cr3t";
    state.boardName = "Zoë";
    const auto here = StoreWith("here", 1);
    // Replaces the document StoreWith made, so the 1 coin given above plays no part.
    here->SetString(Pref::Key(PrefKey::GameData), eng::JsonSerializer::ToText(state));
    const auto there = StoreWith("there", 5);
    const fs::path file = m_folder / "carried.json";
    ASSERT_EQ(ProgressTransfer::Export(*here, file).Message(), "");
    ASSERT_EQ(ProgressTransfer::Import(*there, file).Message(), "");
    GameDataState imported;
    ASSERT_EQ(GameData::ReadDocument(Document(*there), imported).Message(), "");
    EXPECT_EQ(imported.boardPlayer, "p-123");
    EXPECT_EQ(imported.boardSecret, "s3cr3t");
    EXPECT_EQ(imported.boardName, "Zoë");

    // A save written before the boards existed holds none of the three keys.
    eng::Json older = eng::Json::parse(eng::JsonSerializer::ToText(SavedState()));
    for (const char* key : {"boardPlayer", "boardSecret", "boardName"}) {
        // Erased, not set to empty, because a missing key is what an older save has.
        older.erase(key);
    }
    ASSERT_TRUE(eng::AtomicFile::Write(file, older.dump(), false));
    ASSERT_EQ(ProgressTransfer::Import(*there, file).Message(), "");
    GameDataState read;
    ASSERT_EQ(GameData::ReadDocument(Document(*there), read).Message(), "");
    EXPECT_EQ(read.coin, 77);
    // The store held "p-123" from the first import, so an empty value also shows that nothing of
    // the replaced document is mixed into the new one.
    EXPECT_EQ(read.boardPlayer, "");
    EXPECT_EQ(read.boardSecret, "");
}

// Puts something other than a plain file at the export path, case by case, and checks the reason
// given, that the thing there keeps its type, and that nothing was written through a link.
TEST_F(ProgressTransferTest, AnExportOntoALinkOrASpecialFileIsRefusedAndLeavesItAsItWas) {
    const auto here = StoreWith("here", 1234);
    const fs::path target = m_folder / "target.json";
    ASSERT_TRUE(eng::AtomicFile::Write(target, "mine", false));
    struct Case {
        const char* what;
        // A std::function, since some of the makers capture the fixture or the target, which a
        // plain function pointer cannot do.
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a pipe"},
        {"a link to a file", [&target](const fs::path& p) { fs::create_symlink(target, p); },
         "symbolic link"},
        {"a dangling link", [this](const fs::path& p) { fs::create_symlink(m_folder / "nowhere", p); },
         "symbolic link"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = m_folder / "out.json";
        // Removes a link itself and not what it points to, so target.json lasts from one case to
        // the next.
        fs::remove_all(file);
        c.make(file);
        // symlink_status looks at the link itself. Plain status would follow it and report the
        // target's type, or nothing found for the dangling one.
        const fs::file_type before = fs::symlink_status(file).type();
        // A pipe with no reader would block a write that opened it.
        const std::string error = ProgressTransfer::Export(*here, file).Message();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        EXPECT_EQ(eng::AtomicFile::Read(target), "mine");
        // Writing through the dangling link would have created this file.
        EXPECT_FALSE(fs::exists(m_folder / "nowhere"));
    }
    // With the last case's folder gone, the same store and path must now work, so the refusals
    // came from what stood there.
    fs::remove_all(m_folder / "out.json");
    EXPECT_EQ(ProgressTransfer::Export(*here, m_folder / "out.json").Message(), "")
        << "a plain file name still works";
}

TEST_F(ProgressTransferTest, ExportWithoutProgressIsRefused) {
    // The folder exists but holds no prefs.json, so this store opens without a saved document.
    const eng::PreferenceStore empty(m_folder / "here" / "prefs.json",
                                     eng::PreferenceStore::WriteMode::Immediate);
    EXPECT_NE(ProgressTransfer::Export(empty, m_folder / "out.json").Message().find("no progress"),
              std::string::npos);
    // The refusal must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(m_folder / "out.json"));
}

TEST_F(ProgressTransferTest, EveryKindOfBadImportIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::optional<std::string> contents; ///< none: no file at all
        const char* reason;
    };
    // The reason sets apart checks that could both apply: 5 MiB of spaces is not valid JSON
    // either, so the size has to be looked at before the text is parsed. The record case has all
    // its outer fields, so that checking gets as far as levelDatas[0].
    const Case cases[] = {
        {"missing file", std::nullopt, "cannot read"},
        {"not JSON", std::string("{\"coin\": 12"), "not valid JSON"},
        {"empty file", std::string(""), "not valid JSON"},
        {"a member of the wrong type", std::string("{\"coin\": \"many\"}"), "coin"},
        {"an unknown control type", std::string("{\"controlType\": 7}"), "controlType"},
        {"far too big", std::string(5 * 1024 * 1024, ' '), "larger than the limit"},
        // Valid to a load, which takes any object, but each would replace the progress with nothing.
        {"an empty object", std::string("{}"), "\"coin\" is missing"},
        {"another game's save", std::string(R"({"score":12,"lives":3,"levels":[1,2]})"),
         "not a save of this game"},
        {"the preference file itself", PreferenceFileText(), "preference file"},
        {"a save without level records", WithoutLevelRecords(), "\"levelDatas\" holds no records"},
        {"a record without its fields",
         std::string(R"({"coin":1,"curLevelId":0,"curPlayerId":0,"musicVol":1,)"
                     R"("soundVol":1,"isUserRated":false,"isControlConfirmed":false,)"
                     R"("controlType":1,"levelDatas":[{}],"playerDatas":[{}],)"
                     R"("questDatas":[],"timeActions":[]})"),
         "\"levelDatas[0].isUnlocked\" is missing"},
        // Under every read limit as a file, but its quotes double once stored in the preference file.
        {"too large once stored", WithQuotes(300 * 1024), "more than the"},
    };
    // One store serves all the cases. That works because a refusal must leave it unchanged, so the
    // copies taken here stay right for each round.
    const auto there = StoreWith("there", 5);
    const fs::path storeFile = m_folder / "there" / "prefs.json";
    // The raw bytes also catch a change outside the document, such as another key being set.
    const std::string storedBytes = eng::AtomicFile::Read(storeFile).value_or("");
    const std::string before = Document(*there);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = m_folder / "bad.json";
        // Clears the last round's file, so a case without contents finds none, wherever it stands
        // in the list.
        fs::remove(file);
        if (c.contents) {
            ASSERT_TRUE(eng::AtomicFile::Write(file, *c.contents, false));
        }
        const std::string error = ProgressTransfer::Import(*there, file).Message();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(Document(*there), before);
        EXPECT_EQ(eng::AtomicFile::Read(storeFile).value_or(""), storedBytes);
        // The old document is to be set aside only for an import that has passed its checks, so no
        // such file may appear here.
        EXPECT_FALSE(fs::exists(m_folder / "there" / ProgressTransfer::kKeptAsideName));
    }
}

// Gives the text directly, with a name that serves for messages: no bad.json is on the disk, yet
// the error must mention it. An accepted document must replace and set aside the old one just as a
// file import does.
TEST_F(ProgressTransferTest, APickedDocumentIsCheckedAsAFileIs) {
    const auto here = StoreWith("here", 1234);
    const auto there = StoreWith("there", 5);
    const std::string before = Document(*there);
    // The limit applies to picked text too, but the wording differs: "too big" here, "larger than
    // the limit" for a file.
    EXPECT_NE(ProgressTransfer::ImportDocument(*there, std::string(5 * 1024 * 1024, ' '), "big.json")
                  .Message()
                  .find("too big"),
              std::string::npos);
    EXPECT_NE(ProgressTransfer::ImportDocument(*there, "{\"coin\": \"many\"}", "bad.json")
                  .Message()
                  .find("bad.json"),
              std::string::npos);
    EXPECT_EQ(Document(*there), before);
    EXPECT_FALSE(fs::exists(m_folder / "there" / ProgressTransfer::kKeptAsideName));

    ASSERT_EQ(ProgressTransfer::ImportDocument(*there, Document(*here), "picked.json").Message(), "");
    EXPECT_EQ(Document(*there), Document(*here));
    EXPECT_EQ(eng::AtomicFile::Read(m_folder / "there" / ProgressTransfer::kKeptAsideName), before);
}

// The document is good and the write is what fails, so this covers undoing a change already begun,
// not refusing bad input.
TEST_F(ProgressTransferTest, AnImportThatCannotBeWrittenLeavesTheStoreAsItWas) {
    const auto here = StoreWith("here", 1234);
    const auto there = StoreWith("there", 5);
    there->Flush();
    const std::string before = Document(*there);
    // A folder where the store's file goes stops its write; the folder itself stays writable.
    fs::remove(m_folder / "there" / "prefs.json");
    // create_directories cannot turn a file into a folder, which is why the file is removed first.
    fs::create_directories(m_folder / "there" / "prefs.json");

    EXPECT_NE(ProgressTransfer::ImportDocument(*there, Document(*here), "picked.json")
                  .Message()
                  .find("cannot store"),
              std::string::npos);
    EXPECT_EQ(Document(*there), before) << "a later write must not carry the refused import";
    // An accepted import sets this key along with the document, so a failed one must take back
    // both. It was absent before, so it has to be absent again and not merely hold another value.
    EXPECT_FALSE(there->HasKey(Pref::Key(PrefKey::IsFirstTime)));
}

} // namespace
} // namespace Torvik::Aeloria
