#include "app/dialogs/DialogTemplates.h"

#include "app/content/ArtNames.h"
#include "app/dialogs/LanguageRow.h"
#include "app/ui/DialogKit.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/platform/AppShell.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "framework/config/ContactUs.h"
#include "framework/dialogs/OpenDialogBtn.h"
#include "game/SteeringChoice.h"
#include "game/ui/ButtonRow.h"
#include "game/ui/ChoseControlDialog.h"
#include "game/ui/PauseDialog.h"
#include "game/ui/SettingBaseDialog.h"
#include "game/ui/SwitchLook.h"

#include <functional>
#include <string>

namespace Torvik::Aeloria {
namespace {

constexpr eng::Vec2 kMiddle{0.5f, 0.5f};
constexpr eng::Vec2 kTop{0.5f, 1.0f};
constexpr eng::Vec2 kBottom{0.5f, 0.0f};
constexpr eng::Vec2 kRowButton{360.0f, 144.0f};
/// Up to three to a row: the calibration (with the tilt only), the vibration and the ghost. Tall
/// enough for a thumb on the narrowest phone, with the switch's name over its state.
constexpr eng::Vec2 kSwitchButton{256.0f, 150.0f};
constexpr float kSwitchSpacing = 272.0f;
/// The switch row sits under the tilt's sensitivity slider; in the settings the reduced-motion
/// switch has a row of its own under it, above the transfer buttons and their note.
constexpr float kSwitchRowY = -1110.0f;
constexpr float kReducedMotionY = -1280.0f;
/// The row over the steering choice: its name in the pause dialog, two buttons in the settings.
constexpr float kHeadingRowY = -485.0f;
constexpr eng::Vec2 kHeadingButton{400.0f, UiKit::kMinTouchTarget};
constexpr float kHeadingButtonX = 210.0f;
constexpr eng::Vec2 kReducedMotionButton{400.0f, 150.0f};
/// The reduced-motion switch and the language button share their row, one each side.
constexpr float kReducedMotionX = -210.0f;
constexpr float kTransferRowFromBottom = 300.0f;
constexpr float kTransferNoteFromBottom = 398.0f;

/// A switch: a button that reads its name over its state ("On", "Off") and takes a picture of
/// its own for each, so the state shows at a glance.
SwitchLook& Switch(eng::GameObject& parent, SettingBaseDialog& dialog, const std::string& name,
                   const std::string& label, eng::Vec2 anchor, eng::Vec2 position,
                   void (SettingBaseDialog::*toggle)(), eng::Vec2 size = kSwitchButton) {
    eng::UIImage& picture = UiKit::Image(parent, name, ArtNames::kBtnDisabled, anchor, position, size);
    eng::UIButton& button = picture.Owner().AddComponent<eng::UIButton>();
    DialogKit::Bind(button, dialog, toggle);
    SwitchLook& look = picture.Owner().AddComponent<SwitchLook>();
    look.picture = picture;
    look.nameTxt = UiKit::Text(picture.Owner(), "Label", label, kMiddle, {0.0f, 30.0f},
                               {size.x - 30.0f, 46.0f}, UiKit::TextSize::kSmall);
    look.stateTxt = UiKit::Text(picture.Owner(), "State", SwitchLook::kOffText, kMiddle, {0.0f, -22.0f},
                                {size.x - 30.0f, 56.0f}, UiKit::TextSize::kBody);
    look.onSp = UiKit::ArtPath(ArtNames::kBtnPrimary);
    look.offSp = UiKit::ArtPath(ArtNames::kBtnDisabled);
    look.onColor = UiKit::Palette::Light();
    look.offColor = UiKit::Palette::Ink();
    return look;
}

/// The tilt's sensitivity slider, its calibration (shown with the tilt steering) and the
/// vibration and ghost switches, under the steering choice.
void TiltAndVibration(eng::GameObject& panel, SettingBaseDialog& dialog, const std::string& prefix) {
    eng::UISlider& sensitivity =
        DialogKit::VolumeSlider(panel, prefix + "Sensitivity", "ui/btn_tilt", kTop, {0.0f, -960.0f});
    sensitivity.onValueChanged.AddListener([target = eng::Ref<SettingBaseDialog>(dialog)](float value) {
        if (SettingBaseDialog* live = target.Get()) {
            live->OnSensitivityChange(value);
        }
    });
    dialog.sensitivitySlider = sensitivity;
    eng::GameObject& row = UiKit::Rect(panel, prefix + "SwitchRow", kTop, {0.0f, kSwitchRowY},
                                       {kSwitchSpacing * 2.0f + kSwitchButton.x, kSwitchButton.y});
    ButtonRow& arranged = row.AddComponent<ButtonRow>();
    arranged.spacing = kSwitchSpacing;
    dialog.switchRow = arranged;
    eng::UIButton& calibrate = UiKit::LabelButton(row, prefix + "Calibrate", eng::Tr("Calibrate"), kMiddle,
                                                  {}, kSwitchButton, "ui/btn_secondary");
    DialogKit::Bind(calibrate, dialog, &SettingBaseDialog::Calibrate);
    dialog.calibrateBtn = &calibrate.Owner();
    // A third of the row is too narrow for "Calibrated" in the body type.
    if (eng::Transform* label = calibrate.Owner().GetTransform().FindChild("Label")) {
        label->Owner().GetComponent<eng::UIText>()->fontSize = UiKit::TextSize::kSmall;
    }
    dialog.hapticsSwitch = Switch(row, dialog, prefix + "Vibration", eng::Tr("Vibration"), kMiddle, {},
                                  &SettingBaseDialog::ToggleHaptics);
    dialog.ghostSwitch =
        Switch(row, dialog, prefix + "Ghost", eng::Tr("Ghost"), kMiddle, {}, &SettingBaseDialog::ToggleGhost);
    arranged.Arrange();
}

/// The two volume sliders and the steering choice, from the panel's top down; `prefix` names
/// them ("SettingsMusic", "PauseTilt").
void SettingControls(eng::GameObject& panel, SettingBaseDialog& dialog, const std::string& prefix) {
    eng::UISlider& music =
        DialogKit::VolumeSlider(panel, prefix + "Music", ArtNames::kBtnMusic, kTop, {0.0f, -220.0f});
    music.onValueChanged.AddListener([target = eng::Ref<SettingBaseDialog>(dialog)](float value) {
        if (SettingBaseDialog* live = target.Get()) {
            live->OnMusicChange(value);
        }
    });
    dialog.musicSlider = music;
    eng::UISlider& sound =
        DialogKit::VolumeSlider(panel, prefix + "Sound", ArtNames::kBtnSound, kTop, {0.0f, -370.0f});
    sound.onValueChanged.AddListener([target = eng::Ref<SettingBaseDialog>(dialog)](float value) {
        if (SettingBaseDialog* live = target.Get()) {
            live->OnSoundChange(value);
        }
    });
    dialog.soundSlider = sound;

    // The settings put their "Controls" and "Accessibility" buttons where the pause dialog names
    // the steering choice.
    if (prefix != "Settings") {
        UiKit::Text(panel, "ControlLabel", eng::Tr("Control"), kTop, {0.0f, kHeadingRowY}, {600.0f, 70.0f},
                    UiKit::TextSize::kBody, UiKit::Palette::Muted());
    }
    // The settings' buttons over the choice are taller than the pause dialog's name of it.
    const float choiceY = prefix == "Settings" ? -725.0f : -700.0f;
    const DialogKit::ControlChoice choice = DialogKit::Control(panel, prefix, kTop, {0.0f, choiceY});
    DialogKit::Bind(choice.tilt, dialog, &SettingBaseDialog::RotateControl);
    DialogKit::Bind(choice.touch, dialog, &SettingBaseDialog::TouchControl);
    dialog.rotCtrCheckMark = choice.tiltMark;
    dialog.touchCtrCheckMark = choice.touchMark;
    TiltAndVibration(panel, dialog, prefix);
}

/// The reduced-motion switch, on the row above the export button (the settings only: the pause
/// dialog has its buttons there).
void ReducedMotionSwitch(eng::GameObject& panel, SettingBaseDialog& dialog) {
    dialog.reducedMotionSwitch = Switch(panel, dialog, "SettingsReducedMotion", eng::Tr("Reduced motion"),
                                        kTop, {kReducedMotionX, kReducedMotionY},
                                        &SettingBaseDialog::ToggleReducedMotion, kReducedMotionButton);
}

/// "Accessibility": opens the text size and the high-contrast HUD over the settings, which show
/// again when it closes.
void AccessibilityButton(eng::GameObject& panel) {
    eng::UIButton& button = UiKit::LabelButton(panel, "SettingsAccessibility", eng::Tr("Accessibility"), kTop,
                                               {kHeadingButtonX, kHeadingRowY}, kHeadingButton,
                                               ArtNames::kBtnSecondary);
    auto& opener = button.Owner().AddComponent<Veilbox::OpenDialogBtn>();
    opener.dialogType = Veilbox::DialogType::Accessibility;
    opener.dialogShow = Veilbox::ShowType::STACK;
    DialogKit::AddClickSound(button);
}

/// The "Contact us" button: it opens a mail to the support address.
void ContactButton(eng::GameObject& panel) {
    eng::UIButton& button = UiKit::LabelButton(panel, "SettingsContact", eng::Tr("Contact us"), kBottom,
                                               {200.0f, 150.0f}, {360.0f, 144.0f}, ArtNames::kBtnSecondary);
    ContactUs& contact = button.Owner().AddComponent<ContactUs>();
    contact.contactUsBtn = [target = eng::Ref<eng::UIButton>(button)]() -> eng::Event<>* {
        eng::UIButton* live = target.Get();
        return live ? &live->onClick : nullptr;
    };
    // Added after the contact behaviour, which clears the click's listeners when it first runs, so
    // the click sound stays.
    DialogKit::AddClickSound(button);
}

/// "Export progress", "Import progress" where the platform lets the player pick a file (the
/// browser), and the note that says how either went.
void TransferButtons(eng::World& world, eng::GameObject& panel, SettingBaseDialog& dialog) {
    const eng::AppShell* shell = world.FindService<eng::AppShell>();
    const bool canImport = shell && shell->CanPickFiles();
    // Side by side, the two need the smaller type to keep their labels on one line.
    const eng::Vec2 size = canImport ? eng::Vec2{400.0f, 144.0f} : eng::Vec2{600.0f, 144.0f};
    const auto button = [&](const char* name, const std::string& label, float x) -> eng::UIButton& {
        eng::UIButton& made = UiKit::LabelButton(panel, name, label, kBottom, {x, kTransferRowFromBottom},
                                                 size, ArtNames::kBtnSecondary);
        if (eng::Transform* text = made.Owner().GetTransform().FindChild("Label"); text && canImport) {
            text->Owner().GetComponent<eng::UIText>()->fontSize = UiKit::TextSize::kSmall;
        }
        return made;
    };
    DialogKit::Bind(button("SettingsExport", eng::Tr("Export progress"), canImport ? -210.0f : 0.0f), dialog,
                    &SettingBaseDialog::ExportProgress);
    if (canImport) {
        DialogKit::Bind(button("SettingsImport", eng::Tr("Import progress"), 210.0f), dialog,
                        &SettingBaseDialog::ImportProgress);
    }
    dialog.exportNote = UiKit::Text(panel, "SettingsExportNote", "", kBottom, {0.0f, kTransferNoteFromBottom},
                                    {860.0f, 84.0f}, UiKit::TextSize::kSmall, UiKit::Palette::Muted());
}

/// The controls dialog: its panel's height, and the rows from the panel's top down (logical px).
constexpr float kControlsPanelHeight = 1680.0f;
constexpr float kModeRowsY = -310.0f;
constexpr float kModeRowStep = 160.0f;
constexpr eng::Vec2 kModeRow{760.0f, UiKit::kMinTouchTarget};
constexpr float kSpeedLabelY = -1090.0f;
constexpr float kSpeedRowY = -1190.0f;
constexpr eng::Vec2 kSpeedButton{240.0f, UiKit::kMinTouchTarget};
constexpr float kSpeedSpacing = 260.0f;
constexpr float kAssistRowY = -1350.0f;
constexpr float kControlsCheckSize = 72.0f;
constexpr float kActionRowY = 150.0f;
constexpr float kActionSpacing = 440.0f;

/// A choice of the controls dialog: a button with its label and, in its right end, the check
/// mark shown while it is chosen (returned).
eng::GameObject& ControlsChoice(eng::GameObject& parent, const std::string& name, const std::string& label,
                                eng::Vec2 position, eng::Vec2 size, const std::function<void()>& choose) {
    eng::UIButton& button =
        UiKit::LabelButton(parent, name, label, kTop, position, size, ArtNames::kBtnSecondary);
    button.onClick.AddListener(choose);
    DialogKit::AddClickSound(button);
    eng::UIImage& check =
        UiKit::Image(button.Owner(), "Check", ArtNames::kCheck, {1.0f, 0.5f},
                     {-0.5f * kControlsCheckSize - 8.0f, 0.0f}, {kControlsCheckSize, kControlsCheckSize});
    check.raycastTarget = false;
    return check.Owner();
}

/// The label of each steering mode, in `SteeringChoice::kModes`' order.
std::string SteeringModeLabel(std::size_t index) {
    switch (index) {
    case 0:
        return eng::Tr("Hold a side");
    case 1:
        return eng::Tr("Tap a side");
    case 2:
        return eng::Tr("One switch");
    case 3:
        return eng::Tr("Tilt to move");
    default:
        return eng::Tr("Tilt to aim");
    }
}

std::string GameSpeedLabel(int percent) {
    if (percent == 80) {
        return eng::Tr("80 %");
    }
    return percent == 60 ? eng::Tr("60 %") : eng::Tr("100 %");
}

/// One row for each steering mode, the chosen one marked.
void SteeringModes(eng::GameObject& panel, ChoseControlDialog& dialog) {
    const eng::Ref<ChoseControlDialog> target(dialog);
    for (std::size_t i = 0; i < SteeringChoice::kModes.size(); ++i) {
        const std::string name = "Control" + std::string(SteeringChoice::kModes[i].id);
        dialog.modeMarks[i] =
            &ControlsChoice(panel, name, SteeringModeLabel(i),
                            {0.0f, kModeRowsY - kModeRowStep * static_cast<float>(i)}, kModeRow, [target, i] {
                                if (ChoseControlDialog* live = target.Get()) {
                                    live->ChooseMode(i);
                                }
                            });
    }
    dialog.touchCtrCheckMark =
        dialog.modeMarks[SteeringChoice::IndexOf(MobileControlType::Touch, SteerStyle::Classic)];
    dialog.rotCtrCheckMark =
        dialog.modeMarks[SteeringChoice::IndexOf(MobileControlType::Rotate, SteerStyle::Classic)];
}

/// The game speeds in a row, and the assisted steering's switch under them.
void Assists(eng::GameObject& panel, ChoseControlDialog& dialog) {
    const eng::Ref<ChoseControlDialog> target(dialog);
    UiKit::Text(panel, "ControlSpeedLabel", eng::Tr("Game speed"), kTop, {0.0f, kSpeedLabelY},
                {600.0f, 60.0f}, UiKit::TextSize::kBody, UiKit::Palette::Muted());
    for (std::size_t i = 0; i < SteeringChoice::kGameSpeeds.size(); ++i) {
        const int percent = SteeringChoice::kGameSpeeds[i];
        const float x = kSpeedSpacing * (static_cast<float>(i) - 1.0f);
        dialog.speedMarks[i] =
            &ControlsChoice(panel, "ControlSpeed" + std::to_string(percent), GameSpeedLabel(percent),
                            {x, kSpeedRowY}, kSpeedButton, [target, percent] {
                                if (ChoseControlDialog* live = target.Get()) {
                                    live->ChooseSpeed(percent);
                                }
                            });
    }
    dialog.assistMark = &ControlsChoice(panel, "ControlAssist", eng::Tr("Assisted steering"),
                                        {0.0f, kAssistRowY}, kModeRow, [target] {
                                            if (ChoseControlDialog* live = target.Get()) {
                                                live->ToggleAssistedSteering();
                                            }
                                        });
}

/// The calibration (with the tilt only: hold the phone as you will play, then calibrate) and the
/// confirmation, side by side and centred whatever shows.
void ControlActions(eng::GameObject& panel, ChoseControlDialog& dialog) {
    eng::GameObject& row = UiKit::Rect(panel, "ControlActions", kBottom, {0.0f, kActionRowY},
                                       {kActionSpacing + kRowButton.x, kRowButton.y});
    ButtonRow& arranged = row.AddComponent<ButtonRow>();
    arranged.spacing = kActionSpacing;
    dialog.actionRow = arranged;
    eng::UIButton& calibrate = UiKit::LabelButton(row, "ControlCalibrate", eng::Tr("Calibrate"), kMiddle, {},
                                                  kRowButton, "ui/btn_secondary");
    DialogKit::Bind(calibrate, dialog, &ChoseControlDialog::Calibrate);
    dialog.calibrateBtn = &calibrate.Owner();
    DialogKit::Bind(UiKit::LabelButton(row, "ControlConfirm", eng::Tr("Confirm"), kMiddle, {},
                                       {420.0f, 144.0f}, ArtNames::kBtnAccent),
                    dialog, &ChoseControlDialog::Confirm)
        .isMainButton = true;
    arranged.Arrange();
}

/// "Controls": opens the control choice over the settings, which come back when it closes. It
/// stands in the free end of the reduced-motion switch's row.
void ControlsButton(eng::GameObject& panel) {
    eng::UIButton& button =
        UiKit::LabelButton(panel, "SettingsControls", eng::Tr("Controls"), kTop, {-kHeadingButtonX, kHeadingRowY},
                           kHeadingButton, ArtNames::kBtnSecondary);
    auto& opener = button.Owner().AddComponent<Veilbox::OpenDialogBtn>();
    opener.dialogType = Veilbox::DialogType::ChoseControl;
    opener.dialogShow = Veilbox::ShowType::STACK;
}

} // namespace

eng::TemplatePtr SettingDialogBuilders::Setting(AppContext&) {
    return eng::MakeTemplate("SettingDialog", [](eng::World& world) -> eng::GameObject& {
        const DialogKit::Frame frame =
            DialogKit::Make(world, "SettingDialog", eng::Tr("Settings"), {920.0f, 1760.0f});
        SettingBaseDialog& dialog = frame.root.AddComponent<SettingBaseDialog>();
        SettingControls(frame.panel, dialog, "Settings");
        ReducedMotionSwitch(frame.panel, dialog);
        ControlsButton(frame.panel);
        LanguageRow::Build(frame.panel, dialog, {-kReducedMotionX, kReducedMotionY});
        AccessibilityButton(frame.panel);
        DialogKit::Bind(UiKit::IconButton(frame.panel, "SettingsClose", ArtNames::kBtnClose, {1.0f, 1.0f},
                                          {-30.0f, -30.0f}, UiKit::kMinTouchTarget),
                        dialog, &SettingBaseDialog::Close);
        DialogKit::Bind(UiKit::LabelButton(frame.panel, "SettingsSave", eng::Tr("Save"), kBottom,
                                           {-200.0f, 150.0f}, {360.0f, 144.0f}),
                        dialog, &SettingBaseDialog::Save);
        ContactButton(frame.panel);
        TransferButtons(world, frame.panel, dialog);
        return frame.root;
    });
}

eng::TemplatePtr SettingDialogBuilders::Pause(AppContext&) {
    return eng::MakeTemplate("PauseDialog", [](eng::World& world) -> eng::GameObject& {
        const DialogKit::Frame frame =
            DialogKit::Make(world, "PauseDialog", eng::Tr("Paused"), {920.0f, 1660.0f});
        PauseDialog& dialog = frame.root.AddComponent<PauseDialog>();
        SettingControls(frame.panel, dialog, "Pause");
        DialogKit::Bind(UiKit::LabelButton(frame.panel, "PauseResume", eng::Tr("Resume"), kBottom,
                                           {-200.0f, 330.0f}, {360.0f, 144.0f}, ArtNames::kBtnAccent),
                        dialog, &PauseDialog::Resume)
            .isMainButton = true;
        DialogKit::Bind(UiKit::LabelButton(frame.panel, "PauseSave", eng::Tr("Save"), kBottom,
                                           {200.0f, 330.0f}, {360.0f, 144.0f}),
                        dialog, &PauseDialog::Save);
        DialogKit::Bind(
            UiKit::IconButton(frame.panel, "PauseHome", ArtNames::kBtnHome, kBottom, {-220.0f, 150.0f}),
            dialog, &PauseDialog::BackHome);
        DialogKit::Bind(
            UiKit::IconButton(frame.panel, "PauseReplay", ArtNames::kBtnReplay, kBottom, {0.0f, 150.0f}),
            dialog, &PauseDialog::Replay);
        DialogKit::Bind(
            UiKit::IconButton(frame.panel, "PauseLevels", ArtNames::kBtnBack, kBottom, {220.0f, 150.0f}),
            dialog, &PauseDialog::LevelSelect);
        return frame.root;
    });
}

eng::TemplatePtr SettingDialogBuilders::ChoseControl(AppContext&) {
    return eng::MakeTemplate("ChoseControlDialog", [](eng::World& world) -> eng::GameObject& {
        const DialogKit::Frame frame =
            DialogKit::Make(world, "ChoseControlDialog", eng::Tr("Controls"), {920.0f, kControlsPanelHeight});
        ChoseControlDialog& dialog = frame.root.AddComponent<ChoseControlDialog>();
        UiKit::Text(frame.panel, "Question", eng::Tr("How do you want to steer?"), kTop, {0.0f, -200.0f},
                    {780.0f, 80.0f}, UiKit::TextSize::kBody, UiKit::Palette::Ink());
        SteeringModes(frame.panel, dialog);
        Assists(frame.panel, dialog);
        ControlActions(frame.panel, dialog);
        return frame.root;
    });
}

} // namespace Torvik::Aeloria
