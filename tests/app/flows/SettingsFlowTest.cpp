/*
 * Changes settings through the real dialog, then checks them in memory, in a second run on the
 * same data folder, and in an exported file. Look builds a callback that copies the stored and the
 * playing values into a Seen while the game is still there. The restart test compares the two Seen
 * records, so its second run must follow the first without the folder being cleared.
 */
#include "app/flows/FlowFixture.h"

#include "engine/storage/AtomicFile.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioController.h"
#include "game/data/GameData.h"
#include "game/data/ProgressTransfer.h"

namespace Torvik::Aeloria::test {
namespace {

using SettingsFlowTest = FlowFixture;

struct Seen {
    // Minus one stays when GameData or the audio controller is not there, which then fails the
    // volume checks.
    float storedMusic = -1.0f;
    float playingMusic = -1.0f;
    MobileControlType control = MobileControlType::Touch;
};

// The returned function keeps a reference, so `seen` has to outlive the Play call it is given to.
std::function<void(GameApp&)> Look(Seen& seen) {
    return [&seen](GameApp&) {
        if (const GameData* data = GameData::Ins()) {
            seen.storedMusic = data->musicVol;
            seen.control = data->controlType;
        }
        if (const AudioController* audio = AudioController::Ins()) {
            seen.playingMusic = audio->musicVolume;
        }
    };
}

TEST_F(SettingsFlowTest, SavedSettingsAreThereAfterARestart) {
    Seen saved;
    const FlowRun run = Play(ScriptFile("settings.jsonl"), Look(saved));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NEAR(saved.storedMusic, 0.5f, 0.02f);
    EXPECT_EQ(saved.control, MobileControlType::Rotate);
    EXPECT_EQ(run.Values("dialog_closed", "kind"), std::vector<std::string>{"Setting (3)"});

    // A second start on the same data folder boots with them, and the settings show them.
    Seen restarted;
    float sliderShown = -1.0f;
    const FlowRun again =
        Play(R"({"waitFor": "SettingsButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"quit": true})",
             [&](GameApp& game) {
                 // Play takes a single callback here, so Look's function is built and called on
                 // the spot before the slider is read.
                 Look(restarted)(game);
                 if (eng::GameObject* slider = game.GetWorld().FindObject("SettingsMusic")) {
                     sliderShown = slider->GetComponent<eng::UISlider>()->Value();
                 }
             });
    ASSERT_EQ(again.exitCode, 0);
    // Compared with the value the first run saw rather than with 0.5, so the tight tolerance tests
    // the trip through storage and not where the slider was put.
    EXPECT_NEAR(restarted.playingMusic, saved.storedMusic, 1e-6f) << "the boot applies the stored volume";
    EXPECT_EQ(restarted.control, MobileControlType::Rotate);
    EXPECT_NEAR(sliderShown, saved.storedMusic, 1e-6f);
}

TEST_F(SettingsFlowTest, ExportButtonWritesTheProgressIntoTheDataFolder) {
    std::string note;
    const FlowRun run =
        Play(R"({"waitFor": "SettingsButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"tap": "SettingsExport"}
{"wait": 0.2}
{"quit": true})",
             [&](GameApp& game) {
                 if (eng::GameObject* text = game.GetWorld().FindObject("SettingsExportNote")) {
                     note = text->GetComponent<eng::UIText>()->text;
                 }
             });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(note, "Saved to " + (dataDir / ProgressTransfer::kExportName).string())
        << "the desktop says where the file went";
    const std::optional<std::string> exported =
        eng::AtomicFile::Read(dataDir / ProgressTransfer::kExportName);
    ASSERT_TRUE(exported);
    GameDataState state;
    // An empty message means the document was read without an error, so the exported text is a
    // save the game itself accepts.
    EXPECT_EQ(GameData::ReadDocument(*exported, state).Message(), "");
}

} // namespace
} // namespace Torvik::Aeloria::test
