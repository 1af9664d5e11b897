#include "game/ui/ChoseControlDialog.h"

#include "game/data/GameData.h"
#include "game/ui/GUIManager.h"
#include "game/ui/SettingBaseDialog.h"

namespace Torvik::Aeloria {
void ChoseControlDialog::Show() {
    Dialog::Show();
    if (const GameData* data = GameData::Ins()) {
        SettingBaseDialog::ShowControlMarks(rotCtrCheckMark, touchCtrCheckMark, data->controlType);
        SettingBaseDialog::ShowForTilt(calibrateBtn, data->controlType);
    }
}

void ChoseControlDialog::RotateControl() {
    SettingBaseDialog::ChooseControl(MobileControlType::Rotate, rotCtrCheckMark, touchCtrCheckMark);
    SettingBaseDialog::ShowForTilt(calibrateBtn, MobileControlType::Rotate);
}

void ChoseControlDialog::TouchControl() {
    SettingBaseDialog::ChooseControl(MobileControlType::Touch, rotCtrCheckMark, touchCtrCheckMark);
    SettingBaseDialog::ShowForTilt(calibrateBtn, MobileControlType::Touch);
}

void ChoseControlDialog::Calibrate() {
    SettingBaseDialog::CalibrateTilt(calibrateBtn);
}

void ChoseControlDialog::Confirm() {
    if (GameData* data = GameData::Ins()) {
        data->isControlConfirmed = true;
        data->SaveData();
    }
    Close();
}

void ChoseControlDialog::OnDialogCompleteClosed() {
    Dialog::OnDialogCompleteClosed();
    if (GUIManager* hud = GUIManager::Ins()) {
        hud->ShowPlayBtn();
    }
}

} // namespace Torvik::Aeloria
