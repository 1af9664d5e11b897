/*
 * Opens the settings, pause, level selection and steering dialogs inside DialogsFixture and works
 * them by slider, button name or back key. A test writes stored values into data, opens a dialog,
 * changes something, then compares three things that can disagree: the live audio and clock, the
 * stored data, and what the dialog shows. Where a dialog is opened again, a Step separates the
 * close from the new show.
 */
#include "game/ui/SettingBaseDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/ui/ChoseControlDialog.h"
#include "game/ui/DialogsFixture.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PauseDialog.h"
#include "game/ui/SwitchLook.h"

namespace Torvik::Aeloria::test {
namespace {

using Settings = DialogsFixture;

// A slider writes to the audio and leaves data alone, so the two differ until the next show.
// Traced for the music: stored 0.7, slider to 0.2, audio 0.2 with data still 0.7, closed, shown
// again, audio back to 0.7.
TEST_F(Settings, SlidersChangeTheVolumesAtOnceAndTheNextShowPutsTheStoredOnesBack) {
    data->musicVol = 0.7f;
    data->soundVol = 0.9f;
    for (const Veilbox::DialogType kind : {Veilbox::DialogType::Setting, Veilbox::DialogType::Pause}) {
        SCOPED_TRACE(Veilbox::DescribeDialogType(kind));
        eng::Ref<SettingBaseDialog> dialog = Open<SettingBaseDialog>(kind);
        ASSERT_TRUE(dialog);
        EXPECT_FLOAT_EQ(dialog->musicSlider->Value(), 0.7f);
        EXPECT_FLOAT_EQ(audio->musicVolume, 0.7f);
        dialog->musicSlider->SetValue(0.2f);
        dialog->soundSlider->SetValue(0.4f);
        EXPECT_FLOAT_EQ(audio->musicVolume, 0.2f);
        EXPECT_FLOAT_EQ(audio->sfxVolume, 0.4f);
        dialogs->CloseCurrent(); // as the back key does
        // The volume is read after a full frame, so a restore made while closing would show up
        // here as 0.7.
        Step();
        EXPECT_FLOAT_EQ(audio->musicVolume, 0.2f) << "the music plays on at the slider's value";
        EXPECT_FLOAT_EQ(data->musicVol, 0.7f);

        dialog = Open<SettingBaseDialog>(kind);
        ASSERT_TRUE(dialog);
        EXPECT_FLOAT_EQ(audio->musicVolume, 0.7f);
        EXPECT_FLOAT_EQ(audio->sfxVolume, 0.9f);
        EXPECT_FLOAT_EQ(dialog->soundSlider->Value(), 0.9f);
        dialogs->CloseCurrent();
        Step();
    }
}

TEST_F(Settings, SaveStoresTheVolumesInEffectAndTheSteeringAndCloses) {
    data->controlType = MobileControlType::Touch;
    eng::Ref<SettingBaseDialog> dialog = Open<SettingBaseDialog>(Veilbox::DialogType::Setting);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->touchCtrCheckMark->ActiveSelf());
    EXPECT_FALSE(dialog->rotCtrCheckMark->ActiveSelf());
    // 0.25 has an exact binary form, so the search for its text in the document below needs no
    // tolerance.
    dialog->musicSlider->SetValue(0.25f);
    Click("SettingsTilt");
    ASSERT_TRUE(dialog) << "choosing the steering closed the settings";
    EXPECT_TRUE(dialog->rotCtrCheckMark->ActiveSelf());
    EXPECT_FALSE(dialog->touchCtrCheckMark->ActiveSelf());
    Click("SettingsSave");
    EXPECT_FLOAT_EQ(data->musicVol, 0.25f);
    EXPECT_EQ(data->controlType, MobileControlType::Rotate);
    EXPECT_FALSE(dialogs->IsShowing());
    // The document is searched as well as the field, so a volume set in memory but left out of the
    // serialised text fails.
    EXPECT_NE(data->ToDocument().find("\"musicVol\":0.25"), std::string::npos);
}

// The calibration shows with tilt steering, so the row holds two switches under touch and three
// under tilt and is laid out anew on a change. Two centres lie evenly about the middle when their
// sum is twice the middle: with the middle at 200, 150 and 250 add up to 400.
TEST_F(Settings, TheSwitchRowStaysCentredWithOrWithoutTheCalibration) {
    const auto centreX = [this](const std::string& name) {
        const eng::Rect rect = world.FindObject(name)->GetComponent<eng::RectTransform>()->ScreenRect();
        return rect.x + rect.width * 0.5f;
    };
    for (const auto& [kind, prefix] : {std::pair{Veilbox::DialogType::Setting, std::string("Settings")},
                                       std::pair{Veilbox::DialogType::Pause, std::string("Pause")}}) {
        SCOPED_TRACE(prefix);
        data->controlType = MobileControlType::Touch;
        const eng::Ref<SettingBaseDialog> dialog = Open<SettingBaseDialog>(kind);
        ASSERT_TRUE(dialog.Get());
        const float middle = centreX(prefix + "SwitchRow");
        ASSERT_TRUE(dialog->calibrateBtn.Get());
        EXPECT_FALSE(dialog->calibrateBtn->ActiveSelf());
        EXPECT_NEAR(centreX(prefix + "Vibration") + centreX(prefix + "Ghost"), 2.0f * middle, 0.5f)
            << "two switches stand either side of the middle";
        EXPECT_LT(centreX(prefix + "Vibration"), middle);

        Click(prefix + "Tilt");
        EXPECT_NEAR(centreX(prefix + "Vibration"), middle, 0.5f) << "three: the vibration in the middle";
        EXPECT_NEAR(centreX(prefix + "Calibrate") + centreX(prefix + "Ghost"), 2.0f * middle, 0.5f);
        EXPECT_LT(centreX(prefix + "Calibrate"), centreX(prefix + "Vibration"));

        // Back under touch, the row must also close the gap that the hidden calibration leaves.
        Click(prefix + "Touch");
        EXPECT_NEAR(centreX(prefix + "Vibration") + centreX(prefix + "Ghost"), 2.0f * middle, 0.5f);
        dialogs->CloseCurrent();
        Step();
    }
}

TEST_F(Settings, EveryButtonClicks) {
    ASSERT_TRUE(Open<SettingBaseDialog>(Veilbox::DialogType::Setting));
    Step();
    Click("SettingsTouch");
    EXPECT_EQ(Played(), std::vector<std::string>{"btnClick"});
}

TEST_F(Settings, EachSwitchReadsOnOrOffInItsOwnLookAndFlipsOnATap) {
    data->hapticsOn = true;
    data->ghostShown = false;
    data->reducedMotion = false;
    eng::Ref<SettingBaseDialog> dialog = Open<SettingBaseDialog>(Veilbox::DialogType::Setting);
    ASSERT_TRUE(dialog);
    const auto state = [](const eng::Ref<SwitchLook>& look) { return look->stateTxt->text; };
    EXPECT_EQ(state(dialog->hapticsSwitch), "On");
    EXPECT_EQ(state(dialog->ghostSwitch), "Off");
    EXPECT_EQ(state(dialog->reducedMotionSwitch), "Off");
    EXPECT_NE(dialog->hapticsSwitch->picture->Image(), dialog->ghostSwitch->picture->Image())
        << "on and off differ in more than the word";

    // A switch writes to data at once, with no save in between, unlike the volume sliders.
    Click("SettingsVibration");
    Click("SettingsReducedMotion");
    EXPECT_FALSE(data->hapticsOn);
    EXPECT_TRUE(data->reducedMotion);
    ASSERT_TRUE(dialog) << "a switch closed the settings";
    EXPECT_EQ(state(dialog->hapticsSwitch), "Off");
    EXPECT_EQ(state(dialog->reducedMotionSwitch), "On");
    // The ghost switch was not tapped and still reads off, so it serves as the reference for the
    // off picture.
    EXPECT_EQ(dialog->hapticsSwitch->picture->Image(), dialog->ghostSwitch->picture->Image());
}

TEST_F(Settings, CalibratingSaysSoUntilTheDialogShowsAgain) {
    data->controlType = MobileControlType::Rotate;
    for (const Veilbox::DialogType kind : {Veilbox::DialogType::Setting, Veilbox::DialogType::Pause}) {
        SCOPED_TRACE(Veilbox::DescribeDialogType(kind));
        eng::Ref<SettingBaseDialog> dialog = Open<SettingBaseDialog>(kind);
        ASSERT_TRUE(dialog);
        // Captures the dialog by reference, so once the variable is assigned again below, the same
        // lambda reads the newly shown dialog.
        const auto label = [&] { return dialog->calibrateBtn->GetComponentInChildren<eng::UIText>()->text; };
        EXPECT_EQ(label(), "Calibrate");
        dialog->Calibrate();
        EXPECT_EQ(label(), "Calibrated");
        dialogs->CloseCurrent();
        Step();
        dialog = Open<SettingBaseDialog>(kind);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(label(), "Calibrate") << "a new show offers the calibration afresh";
        dialogs->CloseCurrent();
        Step();
    }
}

using Pause = DialogsFixture;

// The time scale is 0 while the dialog shows and 1 right after the click, before another frame has
// run. The scene is looked at one Step later, which gives a load asked for by the click time to
// take effect.
TEST_F(Pause, GameTimeStopsWhileItShowsAndEveryWayOutLetsItRun) {
    struct Case {
        const char* button;
        const char* scene; // the scene loaded afterwards, or empty
    };
    for (const Case c : {Case{"PauseResume", ""}, Case{"PauseSave", ""}, Case{"PauseHome", "Menu"},
                         Case{"PauseReplay", "Gameplay"}}) {
        SCOPED_TRACE(c.button);
        // The Home case leaves Menu loaded, so every case loads Gameplay itself instead of relying
        // on the one before.
        world.LoadSceneNow("Gameplay");
        ASSERT_TRUE(Open<PauseDialog>(Veilbox::DialogType::Pause));
        EXPECT_EQ(world.TimeScale(), 0.0f);
        const double before = world.GetTime().time;
        Step();
        EXPECT_EQ(world.GetTime().time, before) << "no game time passes while paused";
        Click(c.button);
        EXPECT_EQ(world.TimeScale(), 1.0f);
        EXPECT_FALSE(dialogs->IsShowing(Veilbox::DialogType::Pause));
        Step();
        EXPECT_EQ(world.ActiveSceneName(), *c.scene ? c.scene : "Gameplay");
        dialogs->ForgetAll();
    }
}

// Handing over to the level selection must not let time run in between: one dialog remains, the
// scale stays 0, and closing that second dialog brings it back to 1.
TEST_F(Pause, LevelSelectReplacesItWithTimeStillStopped) {
    ASSERT_TRUE(Open<PauseDialog>(Veilbox::DialogType::Pause));
    Step();
    Click("PauseLevels");
    EXPECT_TRUE(dialogs->IsShowing(Veilbox::DialogType::LevelSelection));
    EXPECT_EQ(dialogs->dialogs.size(), 1u);
    EXPECT_EQ(world.TimeScale(), 0.0f);
    Step();
    Click("LevelsClose");
    EXPECT_EQ(world.TimeScale(), 1.0f);
}

// Adds a HUD whose GUIManager tells the tests whether the play button shows. The base fixture is
// constructed first, so world and data already exist in this constructor, and the HUD is there
// before a test opens the dialog.
class ControlChoice : public DialogsFixture {
protected:
    ControlChoice() {
        world.Build([this] { hud = &world.CreateObject("HUD").AddComponent<GUIManager>(); });
        data->controlType = MobileControlType::Touch;
    }
    GUIManager* hud = nullptr;
};

TEST_F(ControlChoice, ConfirmingTiltStoresItAndShowsThePlayButtonOnceTheDialogIsGone) {
    const eng::Ref<ChoseControlDialog> dialog = Open<ChoseControlDialog>(Veilbox::DialogType::ChoseControl);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->touchCtrCheckMark->ActiveSelf());
    EXPECT_FALSE(dialog->rotCtrCheckMark->ActiveSelf());
    Step();
    Click("ControlTilt");
    // Picking tilt is not a decision yet, so the play button has to wait for the confirmation.
    EXPECT_FALSE(hud->IsPlayBtnShown());
    Click("ControlConfirm");
    EXPECT_TRUE(hud->IsPlayBtnShown());
    EXPECT_TRUE(data->isControlConfirmed);
    EXPECT_EQ(data->controlType, MobileControlType::Rotate);
    EXPECT_NE(data->ToDocument().find("\"isControlConfirmed\":true"), std::string::npos);
}

// Closing with the back key separates two effects that a confirmation brings together: the play
// button appears, while isControlConfirmed stays false.
TEST_F(ControlChoice, TheBackKeyStillShowsThePlayButtonButLeavesTheChoiceOpen) {
    ASSERT_TRUE(Open<ChoseControlDialog>(Veilbox::DialogType::ChoseControl));
    Step();
    input.InjectKey(eng::Key::Back, true);
    Step();
    EXPECT_FALSE(dialogs->IsShowing());
    EXPECT_TRUE(hud->IsPlayBtnShown());
    EXPECT_FALSE(data->isControlConfirmed);
}

} // namespace
} // namespace Torvik::Aeloria::test
