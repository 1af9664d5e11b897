#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"
#include "game/GameEnums.h"

namespace eng {
class GameObject;
class UISlider;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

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
    /// Says where the last export went (or why it failed); optional.
    eng::Ref<eng::UIText> exportNote;
    /// The tilt's sensitivity, a slider from 0 to 1 over the sensitivity's range.
    eng::Ref<eng::UISlider> sensitivitySlider;
    /// The calibration button, shown only while the tilt steering is chosen.
    eng::Ref<eng::GameObject> calibrateBtn;
    /// Shown exactly while vibrations are on.
    eng::Ref<eng::GameObject> hapticsCheckMark;
    /// Shown exactly while reduced motion is on.
    eng::Ref<eng::GameObject> reducedMotionCheckMark;

    /// Puts the stored volumes on the sliders and into effect, and marks the stored steering,
    /// tilt sensitivity, vibration and reduced-motion settings.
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
    /// to another device and read there with --import.
    void ExportProgress();
    /// Slider: the tilt's sensitivity, in memory until the next save, like the steering.
    void OnSensitivityChange(float value);
    /// Button: the phone's tilt now becomes neutral; stored at once.
    void Calibrate() { CalibrateTilt(); }
    /// Button: vibrations on or off, in memory until the next save.
    void ToggleHaptics();
    /// Button: reduced motion on or off, at once and in memory until the next save.
    void ToggleReducedMotion();

    /// Makes the current tilt of the device the neutral one (within the calibration's range),
    /// stores it and records it in the trace. Nothing without save data.
    static void CalibrateTilt();
    /// Shows `object` exactly while `type` is the tilt steering.
    static void ShowForTilt(const eng::Ref<eng::GameObject>& object, MobileControlType type);

    /// Shows `rotMark` exactly for `Rotate` and `touchMark` exactly for `Touch`.
    static void ShowControlMarks(const eng::Ref<eng::GameObject>& rotMark,
                                 const eng::Ref<eng::GameObject>& touchMark, MobileControlType type);

    /// Makes `type` the steering mode in memory (until the next save) and shows its mark.
    static void ChooseControl(MobileControlType type, const eng::Ref<eng::GameObject>& rotMark,
                              const eng::Ref<eng::GameObject>& touchMark);
};

} // namespace Torvik::Aeloria
