/*
 * Edits the steering and speed choices directly in GameData and redraws the marks from it after
 * each change. The choosing methods check their input, write the value and call Refresh; Confirm
 * sets the confirmed flag, saves and closes. Tilt calibration and the change of control type are
 * handed to SettingBaseDialog.
 */
#include "game/ui/ChoseControlDialog.h"

#include "engine/core/GameObject.h"
#include "game/data/GameData.h"
#include "game/ui/ButtonRow.h"
#include "game/ui/GUIManager.h"
#include "game/ui/SettingBaseDialog.h"

namespace Torvik::Aeloria {
namespace {

void ShowMark(const eng::Ref<eng::GameObject>& mark, bool shown) {
    if (eng::GameObject* object = mark.Get()) {
        object->SetActive(shown);
    }
}

} // namespace

void ChoseControlDialog::Show() {
    Dialog::Show();
    Refresh();
}

void ChoseControlDialog::Refresh() {
    const GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    for (std::size_t i = 0; i < modeMarks.size(); ++i) {
        const SteeringChoice::Mode& mode = SteeringChoice::kModes[i];
        // A mode is a pair of control type and steering style, and both must match for its mark to
        // show.
        ShowMark(modeMarks[i], mode.type == data->controlType && mode.style == data->steerStyle);
    }
    for (std::size_t i = 0; i < speedMarks.size(); ++i) {
        ShowMark(speedMarks[i], SteeringChoice::kGameSpeeds[i] == data->gameSpeed);
    }
    ShowMark(assistMark, data->assistedSteering);
    SettingBaseDialog::ShowForTilt(calibrateBtn, data->controlType);
    // Comes after the calibration button has been shown or hidden, because the row centres only
    // its active children.
    if (ButtonRow* row = actionRow.Get()) {
        row->Arrange();
    }
}

void ChoseControlDialog::ChooseMode(std::size_t index) {
    GameData* data = GameData::Ins();
    if (!data || index >= SteeringChoice::kModes.size()) {
        return;
    }
    const SteeringChoice::Mode& mode = SteeringChoice::kModes[index];
    // Through the settings' choice, which asks a browser for the device's motion inside the tap.
    SettingBaseDialog::ChooseControl(mode.type, {}, {});
    data->steerStyle = mode.style;
    Refresh();
}

void ChoseControlDialog::ChooseSpeed(int percent) {
    GameData* data = GameData::Ins();
    if (!data || !SteeringChoice::IsGameSpeed(percent)) {
        return;
    }
    data->gameSpeed = percent;
    Refresh();
}

void ChoseControlDialog::ToggleAssistedSteering() {
    if (GameData* data = GameData::Ins()) {
        data->assistedSteering = !data->assistedSteering;
        Refresh();
    }
}

void ChoseControlDialog::RotateControl() {
    // Looks the mode up by its pair, so the button does not depend on the order of kModes.
    ChooseMode(SteeringChoice::IndexOf(MobileControlType::Rotate, SteerStyle::Classic));
}

void ChoseControlDialog::TouchControl() {
    ChooseMode(SteeringChoice::IndexOf(MobileControlType::Touch, SteerStyle::Classic));
}

void ChoseControlDialog::Calibrate() {
    SettingBaseDialog::CalibrateTilt(calibrateBtn);
}

void ChoseControlDialog::Confirm() {
    if (GameData* data = GameData::Ins()) {
        // Set before the save, so the flag is stored together with the choices. Without GameData
        // the dialog still closes.
        data->isControlConfirmed = true;
        data->SaveData();
    }
    Close();
}

// The base class handles the closing first; the play button is then shown whether or not the
// choices were confirmed.
void ChoseControlDialog::OnDialogCompleteClosed() {
    Dialog::OnDialogCompleteClosed();
    if (GUIManager* hud = GUIManager::Ins()) {
        hud->ShowPlayBtn();
    }
}

} // namespace Torvik::Aeloria
