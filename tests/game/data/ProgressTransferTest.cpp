/*
 * Moves a save document between two preference stores, through an exported file or as text already
 * in memory, and checks what a refused import leaves behind. Each test gets its own folder with a
 * "here" and a "there" side, and StoreWith fills a store on either side. Export and the two
 * imports report through a string that is empty on success. A successful import replaces the
 * document, keeps the former one in a file beside the store and marks the game as already
 * launched; a refused one must leave no trace.
 */
#include "game/data/ProgressTransfer.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GameEnums.h"
#include "game/data/GameData.h"
#include "game/data/Pref.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

class ProgressTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name together give each test its own folder, so tests
        // running in parallel do not share stores.
        m_folder = fs::temp_directory_path() /
                   ("aeloria-transfer-" + std::to_string(::getpid()) + "-" + test->name());
        // Clears what an earlier run with the same process id may have left if it ended before
        // TearDown.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "here");
        fs::create_directories(m_folder / "there");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    /// A store in `place` holding a save document with `coins` coins.
    std::unique_ptr<eng::PreferenceStore> StoreWith(const std::string& place, int coins) const {
        auto store = std::make_unique<eng::PreferenceStore>(m_folder / place / "prefs.json",
                                                            eng::PreferenceStore::WriteMode::Immediate);
        // Fields not set here keep their defaults. The level is set as well as the coins, so the
        // document carries more than one chosen value.
        GameDataState state;
        state.coin = coins;
        state.curLevelId = 2;
        store->SetString(Pref::Key(PrefKey::GameData), eng::JsonSerializer::ToText(state));
        return store;
    }
    std::string Document(const eng::PreferenceStore& store) const {
        return store.GetString(Pref::Key(PrefKey::GameData));
    }

    fs::path m_folder;
};

TEST_F(ProgressTransferTest, ExportThenImportCarriesTheDocumentUnchanged) {
    const auto here = StoreWith("here", 1234);
    const auto there = StoreWith("there", 5);
    // Taken before the import, which replaces this document; it is later compared with the file
    // kept aside.
    const std::string before = Document(*there);
    const fs::path file = m_folder / "carried.json";
    ASSERT_EQ(ProgressTransfer::Export(*here, file), "");
    ASSERT_EQ(ProgressTransfer::Import(*there, file), "");
    EXPECT_EQ(Document(*there), Document(*here));
    // What was there before is kept aside, and the new document is on the disk.
    EXPECT_EQ(eng::AtomicFile::Read(m_folder / "there" / ProgressTransfer::kKeptAsideName), before);
    // A second store on the same file reads what reached the disk, not what the first one holds in
    // memory.
    const eng::PreferenceStore reopened(m_folder / "there" / "prefs.json",
                                        eng::PreferenceStore::WriteMode::Immediate);
    EXPECT_EQ(Document(reopened), Document(*here));
    // The fallback of 1 differs from the expected 0, so a flag that was never written fails the
    // check. Without the flag the next launch would look like a first one.
    EXPECT_EQ(reopened.GetInt(Pref::Key(PrefKey::IsFirstTime), 1), 0);
}

TEST_F(ProgressTransferTest, ExportWithoutProgressIsRefused) {
    // Nothing is ever set in this store, so it has no save document to export.
    const eng::PreferenceStore empty(m_folder / "here" / "prefs.json",
                                     eng::PreferenceStore::WriteMode::Immediate);
    // The wording is matched in part: find returns npos when the phrase is absent, so "not equal"
    // means it was found.
    EXPECT_NE(ProgressTransfer::Export(empty, m_folder / "out.json").find("no progress"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_folder / "out.json"));
}

TEST_F(ProgressTransferTest, EveryKindOfBadImportIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::optional<std::string> contents; ///< none: no file at all
        const char* reason;
    };
    // The cases run from no file, through text that does not parse, to valid JSON with an unusable
    // member, and end with 5 MiB of spaces, which has to be turned down for its size. An empty
    // file is separate from a missing one: it can be read but is not JSON.
    const Case cases[] = {
        {"missing file", std::nullopt, "cannot read"},
        {"not JSON", std::string("{\"coin\": 12"), "not valid JSON"},
        {"empty file", std::string(""), "not valid JSON"},
        {"a member of the wrong type", std::string("{\"coin\": \"many\"}"), "coin"},
        {"an unknown control type", std::string("{\"controlType\": 7}"), "controlType"},
        {"far too big", std::string(5 * 1024 * 1024, ' '), "larger than the limit"},
    };
    const auto there = StoreWith("there", 5);
    const fs::path storeFile = m_folder / "there" / "prefs.json";
    // The raw bytes are kept as well as the document, so a refused import that touched another key
    // or rewrote the file differently would show.
    const std::string storedBytes = eng::AtomicFile::Read(storeFile).value_or("");
    const std::string before = Document(*there);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = m_folder / "bad.json";
        // All cases share one path, so the file of the case before must go; otherwise a case
        // without contents would read it.
        fs::remove(file);
        if (c.contents) {
            ASSERT_EQ(eng::AtomicFile::Write(file, *c.contents, false), "");
        }
        const std::string error = ProgressTransfer::Import(*there, file);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(Document(*there), before);
        EXPECT_EQ(eng::AtomicFile::Read(storeFile).value_or(""), storedBytes);
        // The former document is set aside only for an import that goes ahead, so this file must
        // not appear after a refusal.
        EXPECT_FALSE(fs::exists(m_folder / "there" / ProgressTransfer::kKeptAsideName));
    }
}

TEST_F(ProgressTransferTest, APickedDocumentIsCheckedAsAFileIs) {
    const auto here = StoreWith("here", 1234);
    const auto there = StoreWith("there", 5);
    const std::string before = Document(*there);
    // The last argument is a name for the messages, as there is no path to report; the next check
    // looks for it in the error.
    EXPECT_NE(ProgressTransfer::ImportDocument(*there, std::string(5 * 1024 * 1024, ' '), "big.json")
                  .find("too big"),
              std::string::npos);
    EXPECT_NE(ProgressTransfer::ImportDocument(*there, "{\"coin\": \"many\"}", "bad.json").find("bad.json"),
              std::string::npos);
    EXPECT_EQ(Document(*there), before);
    EXPECT_FALSE(fs::exists(m_folder / "there" / ProgressTransfer::kKeptAsideName));

    // The accepted import comes last because it creates the kept-aside file that the refusals
    // above must not create.
    ASSERT_EQ(ProgressTransfer::ImportDocument(*there, Document(*here), "picked.json"), "");
    EXPECT_EQ(Document(*there), Document(*here));
    EXPECT_EQ(eng::AtomicFile::Read(m_folder / "there" / ProgressTransfer::kKeptAsideName), before);
}

TEST_F(ProgressTransferTest, AnImportThatCannotBeWrittenLeavesTheStoreAsItWas) {
    const auto here = StoreWith("here", 1234);
    const auto there = StoreWith("there", 5);
    there->Flush();
    const std::string before = Document(*there);
    // A folder where the store's file goes stops its write; the folder itself stays writable.
    fs::remove(m_folder / "there" / "prefs.json");
    fs::create_directories(m_folder / "there" / "prefs.json");

    EXPECT_NE(ProgressTransfer::ImportDocument(*there, Document(*here), "picked.json").find("cannot store"),
              std::string::npos);
    EXPECT_EQ(Document(*there), before) << "a later write must not carry the refused import";
    // StoreWith never sets this flag, so finding it here would mean that part of the failed import
    // stayed in memory.
    EXPECT_FALSE(there->HasKey(Pref::Key(PrefKey::IsFirstTime)));
}

} // namespace
} // namespace Torvik::Aeloria
