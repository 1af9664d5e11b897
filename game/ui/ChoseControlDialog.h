#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

/// Asks for the steering mode before the first run. However it closes, the run's play button
/// shows once it is gone; only `Confirm` keeps it from opening at the next run.
class ChoseControlDialog : public Veilbox::Dialog {
public:
    ChoseControlDialog() { enableEscape = true; }

    /// Shown exactly while the tilt / the touch steering is chosen.
    eng::Ref<eng::GameObject> rotCtrCheckMark;
    eng::Ref<eng::GameObject> touchCtrCheckMark;
    /// The calibration offered with the tilt steering: shown only while tilt is chosen.
    eng::Ref<eng::GameObject> calibrateBtn;

    /// Marks the steering in the save data.
    void Show() override;
    /// Button: tilt steering (in memory).
    void RotateControl();
    /// Button: touch steering (in memory).
    void TouchControl();
    /// Button: the choice is confirmed and stored, and the dialog closes.
    void Confirm();
    /// Button: the phone's tilt now becomes neutral; stored at once.
    void Calibrate();

protected:
    /// Shows the run's play button, when there is a HUD.
    void OnDialogCompleteClosed() override;
};

} // namespace Torvik::Aeloria
