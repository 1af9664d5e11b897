#pragma once

#include "engine/core/Ref.h"
#include "engine/platform/AppShell.h"
#include "framework/dialogs/Dialog.h"
#include "game/GameEnums.h"
#include "game/data/GameDataState.h"

#include <string>

namespace eng {
class GameObject;
class UISlider;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

class ButtonRow;
class SwitchLook;

/// The settings: music and sound volume sliders and the steering mode. The sliders change the
/// volumes at once; only `Save` stores them, and the next show puts the stored ones back.
/// Missing sliders or check marks are skipped.
class SettingBaseDialog : public Veilbox::Dialog {
public:
    eng::Ref<eng::UISlider> musicSlider;
    eng::Ref<eng::UISlider> soundSlider;
    /// Shown exactly while the tilt / the touch steering is chosen.
    eng::Ref<eng::GameObject> rotCtrCheckMark;
    eng::Ref<eng::GameObject> touchCtrCheckMark;
    /// Says where the last export went, how the last import went (or why either failed); optional.
    eng::Ref<eng::UIText> exportNote;
    /// The tilt's sensitivity, a slider from 0 to 1 over the sensitivity's range.
    eng::Ref<eng::UISlider> sensitivitySlider;
    /// The calibration button, shown only while the tilt steering is chosen; its label says
    /// "Calibrated" once it has been pressed.
    eng::Ref<eng::GameObject> calibrateBtn;
    /// The vibration, reduced-motion and ghost switches (the ghost of the level's best run).
    eng::Ref<SwitchLook> hapticsSwitch;
    eng::Ref<SwitchLook> reducedMotionSwitch;
    eng::Ref<SwitchLook> ghostSwitch;
    /// The row of the calibration, vibration and ghost buttons, centred again whenever the
    /// calibration comes or goes; optional.
    eng::Ref<ButtonRow> switchRow;
    /// The name of the language chosen, on the language button; optional.
    eng::Ref<eng::UIText> languageTxt;

    /// Puts the stored volumes on the sliders and into effect, and marks the stored steering,
    /// tilt sensitivity, vibration, reduced-motion and ghost settings.
    void Show() override;
    /// Slider: the music volume, at once; nothing is stored.
    void OnMusicChange(float value);
    /// Slider: the effects volume, at once; nothing is stored.
    void OnSoundChange(float value);
    /// Button: tilt steering (in memory until the next save).
    void RotateControl();
    /// Button: touch steering (in memory until the next save).
    void TouchControl();
    /// Button: stores the volumes in effect (and the steering) and closes.
    void Save();
    /// Writes the progress into the data folder as `ProgressTransfer::kExportName`, to be carried
    /// to another device and read there with --import; where the platform hands files to the
    /// player (the browser's download), it gets the file as well.
    void ExportProgress();
    /// Lets the player pick an exported file where the platform has a file picker, and imports
    /// it as --import does; once imported, the game starts again to read it. A refused file
    /// changes nothing and the note says so.
    void ImportProgress();
    /// Slider: the tilt's sensitivity, in memory until the next save, like the steering.
    void OnSensitivityChange(float value);
    /// Button: the phone's tilt now becomes neutral; stored at once.
    void Calibrate() { CalibrateTilt(calibrateBtn); }
    /// Button: vibrations on or off, in memory until the next save.
    void ToggleHaptics();
    /// Button: reduced motion on or off, at once and in memory until the next save.
    void ToggleReducedMotion();
    /// Button: the ghost of the level's best run shown or hidden (a run under way follows at
    /// once), in memory until the next save.
    void ToggleGhost();
    /// Button: the next language of the list ("System" first), spoken and stored at once; the
    /// menu is built again in it, with the settings open. Nothing without save data or a
    /// language service.
    void NextLanguage();

    /// Makes the current tilt of the device the neutral one (within the calibration's range),
    /// stores it, records it in the trace and labels `button` "Calibrated". Nothing without save
    /// data.
    static void CalibrateTilt(const eng::Ref<eng::GameObject>& button);
    /// Shows the calibration `button` exactly while `type` is the tilt steering, labelled
    /// "Calibrate" until it is pressed again.
    static void ShowForTilt(const eng::Ref<eng::GameObject>& button, MobileControlType type);

    /// Shows `rotMark` exactly for `Rotate` and `touchMark` exactly for `Touch`.
    static void ShowControlMarks(const eng::Ref<eng::GameObject>& rotMark,
                                 const eng::Ref<eng::GameObject>& touchMark, MobileControlType type);

    /// Makes `type` the steering mode in memory (until the next save) and shows its mark.
    static void ChooseControl(MobileControlType type, const eng::Ref<eng::GameObject>& rotMark,
                              const eng::Ref<eng::GameObject>& touchMark);

private:
    /// Turns a switch of the save data over (in memory until the next save) and shows it.
    static void FlipSwitch(bool GameDataState::*setting, const eng::Ref<SwitchLook>& look);
    static void ShowSwitch(bool on, const eng::Ref<SwitchLook>& look);
    void ShowCalibrationFor(MobileControlType type);
    static void LabelCalibration(const eng::Ref<eng::GameObject>& button, const std::string& label);
    void ImportPicked(const eng::AppShell::PickedFile& file);
    void ShowNote(const std::string& text);
};

} // namespace Torvik::Aeloria
