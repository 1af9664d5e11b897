/*
 * Tests what the game asks of the platform around it: applying an update, keeping the screen
 * awake, picking a file and offering one. WithPage puts a recording backend into the AppShell
 * before the first frame, the script taps the buttons that lead to it, and the test then compares
 * the calls counted in PageSeen with the dialog's note and the files in the data folder. The
 * import test plays several runs on one folder, each starting from what the earlier ones left
 * there.
 */
#include "app/flows/FlowFixture.h"

#include "engine/core/Json.h"
#include "engine/platform/AppShell.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UIText.h"
#include "game/data/GameData.h"
#include "game/data/Pref.h"
#include "game/data/ProgressTransfer.h"

namespace Torvik::Aeloria::test {
namespace {

using ShellFlowTest = FlowFixture;

/// What the game asked of a stand-in for the browser page.
struct PageSeen {
    int updatesApplied = 0;
    int restarts = 0;
    int picks = 0;
    std::vector<bool> awake;
    std::vector<std::string> offeredNames;
};

/// Plugs a stand-in page into the game's shell before its first frame; a pick is answered at once
/// with `picked`.
std::function<void(GameApp&)> WithPage(PageSeen& seen, bool updateReady,
                                       std::optional<eng::AppShell::PickedFile> picked = std::nullopt) {
    // `seen` is captured by reference and must outlive the run, while `updateReady` and `picked`
    // are copied, because the arguments are gone by the time Play calls this.
    return [&seen, updateReady, picked](GameApp& game) {
        eng::AppShell* shell = game.GetWorld().FindService<eng::AppShell>();
        ASSERT_NE(shell, nullptr);
        eng::AppShell::Backend backend;
        backend.applyUpdate = [&seen] { ++seen.updatesApplied; };
        // Restarting is only counted, so the script goes on in the same run afterwards; the save
        // tapped after an import depends on that.
        backend.restart = [&seen] { ++seen.restarts; };
        backend.keepAwake = [&seen](bool awake) { seen.awake.push_back(awake); };
        backend.offerFile = [&seen](const std::string& name, const std::string&) {
            seen.offeredNames.push_back(name);
        };
        backend.pickFile = [&seen, shell, picked] {
            ++seen.picks;
            if (picked) {
                // Delivered from inside pickFile itself, so the game gets its answer before its
                // own request has returned. With no `picked` file the request is counted and stays
                // unanswered.
                shell->DeliverPickedFile(*picked);
            }
        };
        // The backend goes in before the update is announced, so an update applied from then on
        // reaches the counter.
        shell->SetBackend(backend);
        if (updateReady) {
            shell->SetUpdateReady();
        }
    };
}

// An object that is not found counts as inactive, as does one whose parent is switched off.
bool IsActive(GameApp& game, const std::string& name) {
    const eng::GameObject* object = game.GetWorld().FindObject(name);
    return object && object->ActiveInHierarchy();
}

TEST_F(ShellFlowTest, TheMenuOffersAReadyUpdateAndTappingItStartsTheNewVersion) {
    PageSeen seen;
    bool shownBefore = false;
    const FlowRun offered = Play(R"({"waitFor": "UpdateButton"}
{"tap": "UpdateButton"}
{"wait": 0.2}
{"quit": true})",
                                 {}, WithPage(seen, true));
    ASSERT_EQ(offered.exitCode, 0);
    EXPECT_EQ(seen.updatesApplied, 1);
    EXPECT_EQ(offered.Events("update_offered").size(), 1u);

    // No update waiting: no offer.
    PageSeen none;
    const FlowRun plain =
        Play(R"({"waitFor": "LevelButton"}
{"wait": 0.5}
{"quit": true})",
             [&](GameApp& game) { shownBefore = IsActive(game, "UpdateButton"); }, WithPage(none, false));
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_FALSE(shownBefore);
    EXPECT_TRUE(plain.Events("update_offered").empty());
}

TEST_F(ShellFlowTest, TheScreenIsKeptAwakeWhileTheRunPlaysAndNoLonger) {
    PageSeen seen;
    // Starts as true, so the check at the end fails unless the callback has really read false from
    // the shell.
    bool awakeAtTheEnd = true;
    const FlowRun run = Play(
        ScriptFile("complete_level.jsonl"),
        [&](GameApp& game) { awakeAtTheEnd = game.GetWorld().FindService<eng::AppShell>()->IsKeptAwake(); },
        [&seen](GameApp& game) {
            // Play takes one setup function, so the shortened goal and the page are both set up in
            // this one.
            GoalMetAtOnce(game);
            WithPage(seen, false)(game);
        });
    ASSERT_EQ(run.exitCode, 0);
    // Level 1 played and completed, level 2 waits on its play button: awake only in between.
    EXPECT_EQ(seen.awake, (std::vector<bool>{true, false}));
    EXPECT_FALSE(awakeAtTheEnd);
}

/// Opens the settings, taps the import and lets the answer arrive.
const std::string kImport = R"({"waitFor": "SettingsButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"tap": "SettingsImport"}
{"wait": 0.2}
{"quit": true})";

// Opens the preference file afresh instead of asking the game, so it shows what is on disk after a
// run has ended.
std::string StoredDocument(const std::filesystem::path& dataDir) {
    const eng::PreferenceStore store(dataDir / "prefs.json", eng::PreferenceStore::WriteMode::Immediate);
    return store.GetString(Pref::Key(PrefKey::GameData));
}

std::function<void(GameApp&)> ReadNote(std::string& note) {
    return [&note](GameApp& game) {
        if (eng::GameObject* text = game.GetWorld().FindObject("SettingsExportNote")) {
            note = text->GetComponent<eng::UIText>()->text;
        }
    };
}

TEST_F(ShellFlowTest, APickedFileIsImportedOnlyWhenItIsASaveDocument) {
    // A first start makes the progress that each import would replace.
    ASSERT_EQ(Play(R"({"waitFor": "LevelButton"}
{"quit": true})")
                  .exitCode,
              0);
    const std::string before = StoredDocument(dataDir);
    ASSERT_FALSE(before.empty());

    // In order: nothing at all, JSON cut off halfway, a field of the wrong type, an array in place
    // of an object, and an object without any fields. Each must leave the stored document
    // unchanged to the byte, ask for no restart and set no old save aside.
    for (const char* bad : {"", "{\"coin\": 12", "{\"coin\": \"many\"}", "[1, 2]", "{}"}) {
        SCOPED_TRACE(bad);
        PageSeen seen;
        std::string note;
        ASSERT_EQ(Play(kImport, ReadNote(note), WithPage(seen, false, {{"bad.json", bad}})).exitCode, 0);
        EXPECT_EQ(seen.picks, 1);
        EXPECT_EQ(seen.restarts, 0);
        EXPECT_EQ(note, "Import refused: not a save of this game");
        EXPECT_EQ(StoredDocument(dataDir), before);
        EXPECT_FALSE(std::filesystem::exists(dataDir / ProgressTransfer::kKeptAsideName));
    }

    GameDataState carried;
    carried.coin = 4321;
    carried.levelDatas = {{true, false, 0, 0}};
    carried.playerDatas = {{true}};
    const std::string good = eng::JsonSerializer::ToText(carried);
    PageSeen seen;
    std::string note;
    ASSERT_EQ(Play(kImport, ReadNote(note), WithPage(seen, false, {{"carried.json", good}})).exitCode, 0);
    EXPECT_EQ(note, "Imported: restarting");
    EXPECT_EQ(seen.restarts, 1);
    EXPECT_EQ(StoredDocument(dataDir), good);
    // The replaced progress is kept aside, so an accepted import does not destroy it.
    EXPECT_EQ(eng::AtomicFile::Read(dataDir / ProgressTransfer::kKeptAsideName), before);

    // A save tapped before the restart keeps the imported progress.
    carried.coin = 987;
    const std::string another = eng::JsonSerializer::ToText(carried);
    std::string kImportThenSave = kImport;
    // Cuts the script at its quit line and adds a save tap before a new quit. The searched text
    // must match the end of kImport exactly, since replace throws when find returns npos.
    kImportThenSave.replace(kImportThenSave.find(R"({"quit": true})"), std::string::npos,
                            "{\"tap\": \"SettingsSave\"}\n{\"wait\": 0.2}\n{\"quit\": true}");
    PageSeen saved;
    ASSERT_EQ(
        Play(kImportThenSave, ReadNote(note), WithPage(saved, false, {{"again.json", another}})).exitCode, 0);
    EXPECT_EQ(saved.restarts, 1);
    // This run booted with 4321 coins and imported 987. Had the save written the progress still in
    // memory, 4321 would be read here; a missing field would give -1.
    EXPECT_EQ(eng::Json::parse(StoredDocument(dataDir)).value("coin", -1), 987);
}

TEST_F(ShellFlowTest, ExportAlsoHandsTheFileToThePlayerWhereThePlatformCan) {
    PageSeen seen;
    std::string note;
    const FlowRun run = Play(R"({"waitFor": "SettingsButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"tap": "SettingsExport"}
{"wait": 0.2}
{"quit": true})",
                             ReadNote(note), WithPage(seen, false));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(seen.offeredNames, std::vector<std::string>{ProgressTransfer::kExportName});
    // With a page plugged in the note speaks of a download instead of a path, yet the file is
    // still written to the data folder as well.
    EXPECT_EQ(note, std::string("Downloaded ") + ProgressTransfer::kExportName)
        << "the browser says the file was downloaded";
    EXPECT_TRUE(std::filesystem::exists(dataDir / ProgressTransfer::kExportName));
}

} // namespace
} // namespace Torvik::Aeloria::test
