#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"
#include "game/SteeringChoice.h"

#include <array>
#include <cstddef>

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

class ButtonRow;

/// "Controls": the steering mode, the game speed and the assisted steering. The gameplay
/// controller asks for it before the first run, and the settings open it. However it closes, a
/// run's play button shows once it is gone; only `Confirm` keeps it from opening at the next run.
/// The choices are made in memory and stored by `Confirm` (or by the next save).
class ChoseControlDialog : public Veilbox::Dialog {
public:
    ChoseControlDialog() { enableEscape = true; }

    /// Shown exactly while the matching entry of `SteeringChoice::kModes` / `kGameSpeeds` is chosen.
    std::array<eng::Ref<eng::GameObject>, SteeringChoice::kModes.size()> modeMarks;
    std::array<eng::Ref<eng::GameObject>, SteeringChoice::kGameSpeeds.size()> speedMarks;
    /// Shown exactly while the assisted steering is on.
    eng::Ref<eng::GameObject> assistMark;
    /// The marks of the held touch and the tilt-as-speed modes (two of `modeMarks`).
    eng::Ref<eng::GameObject> rotCtrCheckMark;
    eng::Ref<eng::GameObject> touchCtrCheckMark;
    /// The calibration offered with the tilt steering: shown only while a tilt mode is chosen.
    eng::Ref<eng::GameObject> calibrateBtn;
    /// The row of the calibration and the confirmation, centred again when the calibration comes
    /// or goes; optional.
    eng::Ref<ButtonRow> actionRow;

    /// Marks the save data's choices.
    void Show() override;
    /// Button: the mode `SteeringChoice::kModes[index]` (in memory); an index past the list is
    /// ignored.
    void ChooseMode(std::size_t index);
    /// Button: the game speed `percent` (in memory); one the list does not offer is ignored.
    void ChooseSpeed(int percent);
    /// Button: the assisted steering on or off (in memory).
    void ToggleAssistedSteering();
    /// Button: tilt steering, the lean as a speed (in memory).
    void RotateControl();
    /// Button: touch steering, sides held (in memory).
    void TouchControl();
    /// Button: the choices are confirmed and stored, and the dialog closes.
    void Confirm();
    /// Button: the phone's tilt now becomes neutral; stored at once.
    void Calibrate();

protected:
    /// Shows the run's play button, when there is a HUD.
    void OnDialogCompleteClosed() override;

private:
    void Refresh();
};

} // namespace Torvik::Aeloria
