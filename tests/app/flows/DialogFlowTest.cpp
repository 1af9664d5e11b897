/*
 * Plays scripted runs of the whole game and checks which dialogs are open at the end and whether
 * the screen behind them is dimmed exactly once. Seed() can first store save data through a short
 * run of its own, which the next Play() reads from the same data folder. Look() then copies the
 * dialog stack, the overlay and the covering pictures into a DialogState while the game still
 * exists, and the tests compare that with the trace.
 */
#include "app/flows/FlowFixture.h"

#include "engine/audio/Audio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/system/Url.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "framework/config/ConfigController.h"
#include "framework/dialogs/DialogDB.h"
#include "framework/dialogs/DialogOverlay.h"
#include "game/data/GameData.h"
#include "game/data/QuestManager.h"

namespace Torvik::Aeloria::test {
namespace {

class DialogFlowTest : public FlowFixture {
protected:
    /// A first launch whose save data `change` then edits and stores, as if earlier play had.
    void Seed(const std::function<void(GameData&)>& change) {
        // The change is made in the inspect callback: the run has ended, but the game and its
        // GameData are still there. As no more frames follow, the data is saved and flushed by
        // hand. The script waits for the menu first, so the data has been set up by then.
        const FlowRun seed = Play(R"({"waitFor": "LevelButton"}
{"quit": true})",
                                  [&change](GameApp& game) {
                                      change(*GameData::Ins());
                                      GameData::Ins()->SaveData();
                                      game.Store().Flush();
                                  });
        // On failure this returns from Seed() only; the calling test goes on.
        ASSERT_EQ(seed.exitCode, 0);
    }
};

/// What the dialog manager and the scene's overlay hold at the end of a run.
struct DialogState {
    // The three flags start at the opposite of what the fade test expects, so that test cannot
    // pass if Look() never ran.
    bool hasCurrent = true;
    std::vector<std::string> stack;
    bool overlayFound = false;
    bool dimming = true;
    /// The names of the translucent pictures drawn over the whole logical screen.
    std::vector<std::string> covers;
};

// Finds the pictures that could act as a backdrop. Opaque ones (alpha 1) and invisible ones (alpha
// 0) are left out, so a scene's solid background does not count, while two stacked backdrops show
// up as two names.
std::vector<std::string> TranslucentCovers(const eng::World& world) {
    const eng::Rect screen{0.0f, 0.0f, 1080.0f, 1920.0f};
    std::vector<std::string> covers;
    for (const eng::UIImage* image : world.FindComponents<eng::UIImage>()) {
        const eng::RectTransform* rect = image->Owner().GetComponent<eng::RectTransform>();
        const float alpha = image->DrawnColor().a;
        if (!rect || alpha <= 0.0f || alpha >= 1.0f) {
            continue;
        }
        const eng::Rect area = rect->ScreenRect();
        // Two opposite corners are enough for a rectangle: one that holds (0, 0) and (1080, 1920)
        // holds all between. Width and height serve as the far corner only because the screen
        // starts at 0, 0.
        if (area.Contains({screen.x, screen.y}) && area.Contains({screen.width, screen.height})) {
            covers.push_back(image->Owner().Name());
        }
    }
    return covers;
}

// The returned function keeps a reference to `state`, which must therefore outlive the Play() call
// it is handed to.
std::function<void(GameApp&)> Look(DialogState& state) {
    return [&state](GameApp& game) {
        const Veilbox::DialogDB& dialogs = *Veilbox::DialogDB::Ins();
        state.hasCurrent = dialogs.current.IsAlive();
        state.stack.clear();
        for (const eng::Ref<Veilbox::Dialog>& dialog : dialogs.dialogs) {
            // An entry whose dialog has been destroyed is recorded as "<gone>" and not skipped, so
            // a stale entry left in the stack makes the comparison fail.
            state.stack.push_back(dialog ? dialog->Owner().Name() : "<gone>");
        }
        const auto overlays = game.GetWorld().FindComponents<Veilbox::DialogOverlay>();
        state.overlayFound = overlays.size() == 1;
        // With no overlay, or more than one, this is false; the check before it also keeps front()
        // off an empty list.
        state.dimming = state.overlayFound && overlays.front()->IsDimming();
        state.covers = TranslucentCovers(game.GetWorld());
    };
}

TEST_F(DialogFlowTest, ADialogOpenedDuringTheFadeIsForgottenByTheNextScene) {
    // With the control already confirmed, the run does not open the control choice, so whatever is
    // left in the stack would come from the menu.
    Seed([](GameData& data) { data.isControlConfirmed = true; });
    DialogState state;
    const FlowRun run = Play(ScriptFile("dialog_in_fade.jsonl"), Look(state));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Values("dialog_shown", "kind"),
              (std::vector<std::string>{"LevelSelection (0)", "QuitGame (7)"}));
    EXPECT_EQ(run.Values("dialog_closed", "kind"), std::vector<std::string>{"LevelSelection (0)"})
        << "the quit dialog went with the menu, without a close";
    EXPECT_EQ(run.Values("scene_loaded", "name"), (std::vector<std::string>{"Menu", "Gameplay"}));
    EXPECT_FALSE(state.hasCurrent);
    // gtest evaluates the streamed text only when the check fails, so front() is never called on
    // an empty vector.
    EXPECT_TRUE(state.stack.empty()) << state.stack.front();
    ASSERT_TRUE(state.overlayFound) << "the gameplay scene has one overlay";
    EXPECT_FALSE(state.dimming);
    EXPECT_TRUE(state.covers.empty()) << state.covers.front();
    EXPECT_EQ(run.Values("run_state", "state"), (std::vector<std::string>{"Starting", "Playing"}))
        << "nothing covers the play button";
}

TEST_F(DialogFlowTest, TheRewardPopupOverTheQuestListDimsTheScreenOnce) {
    Seed([](GameData& data) {
        // Read from the quest itself, so the stored amount meets the goal whatever the content
        // sets it to.
        const int required = QuestManager::Ins()->quests.front().amountRequired;
        data.UpdateQuestData(0, QuestData{required, false});
    });
    DialogState state;
    const FlowRun run = Play(ScriptFile("quest_reward.jsonl"), Look(state));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Values("dialog_shown", "kind"), (std::vector<std::string>{"Quest (12)", "Reward (9)"}));
    EXPECT_TRUE(state.hasCurrent);
    // Both dialogs are open, the popup above the list, yet only one cover may be found.
    EXPECT_EQ(state.stack, (std::vector<std::string>{"Quest", "PopupDialog"}));
    EXPECT_TRUE(state.dimming);
    EXPECT_EQ(state.covers, std::vector<std::string>{"Overlay"}) << "one backdrop, the overlay's";
}

TEST_F(DialogFlowTest, TheControlChoiceAskedForAsTheRunIsSetUpIsDimmed) {
    // There is no Seed() here: the control choice is asked for only while none has been confirmed,
    // as on a first launch.
    DialogState state;
    const FlowRun run = Play(ScriptFile("control_choice.jsonl"), Look(state));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(state.stack, std::vector<std::string>{"ChoseControlDialog"});
    EXPECT_TRUE(state.dimming) << "the overlay listens before the run opens its first dialog";
    EXPECT_EQ(state.covers, std::vector<std::string>{"Overlay"});
}

TEST_F(DialogFlowTest, TheContactButtonOpensTheSupportMail) {
    std::vector<std::string> opened;
    // Collects what follows "would open " in the log, so "would open mailto:x" is kept as
    // "mailto:x". The text is copied, as the view belongs to the caller.
    const int sink = eng::Log::AddSink([&opened](eng::LogLevel, std::string_view message) {
        constexpr std::string_view kOpening = "would open ";
        if (message.starts_with(kOpening)) {
            opened.emplace_back(message.substr(kOpening.size()));
        }
    });
    std::string address;
    std::string lastSound;
    DialogState state;
    // The address and the sound journal are copied out here because the game is destroyed when
    // Play() returns.
    const FlowRun run = Play(ScriptFile("contact.jsonl"), [&](GameApp& game) {
        address = ConfigController::Ins()->config.supportEmail;
        if (const eng::Audio* audio = game.GetWorld().FindService<eng::Audio>();
            audio && !audio->Journal().empty()) {
            lastSound = audio->Journal().back().clip;
        }
        Look(state)(game);
    });
    // Removed before the first ASSERT, which leaves the test on failure: the sink refers to
    // `opened` and must not outlive it.
    eng::Log::RemoveSink(sink);
    ASSERT_EQ(run.exitCode, 0);

    const std::string version = eng::PercentEncode(eng::VersionText());
    // Decoded, the subject is "Hello Nimbara" with the version joined on without a space, and the
    // body is an empty line, "Device:" with the device name and "System:" with the version, each
    // ended by CR LF (%0D%0A). The colons are encoded too (%3A).
    const std::string expected = "mailto:" + address + "?subject=Hello%20Nimbara" + version +
                                 "&body=%0D%0ADevice%3A" + eng::PercentEncode(eng::DeviceName()) +
                                 "%0D%0ASystem%3A" + version + "%0D%0A";
    // The whole list is compared, so a second mail from the same tap would fail as surely as a
    // wrong one.
    EXPECT_EQ(opened, std::vector<std::string>{expected}) << "one tap, one mail";
    EXPECT_EQ(lastSound, "btnClick") << "the button clicks like every other";
    EXPECT_EQ(state.stack, std::vector<std::string>{"SettingDialog"}) << "the settings stay open";
}

} // namespace
} // namespace Torvik::Aeloria::test
