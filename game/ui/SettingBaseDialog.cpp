#include "game/ui/SettingBaseDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/trace/Trace.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioController.h"
#include "game/data/GameData.h"
#include "game/data/Pref.h"
#include "game/data/ProgressTransfer.h"
#include "game/player/TiltSteering.h"

namespace Torvik::Aeloria {

void SettingBaseDialog::Show() {
    Dialog::Show();
    GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    AudioController* audio = AudioController::Ins();
    if (eng::UISlider* music = musicSlider.Get()) {
        music->SetValueWithoutNotify(data->musicVol);
        if (audio) {
            audio->SetMusicVolume(data->musicVol);
        }
    }
    if (eng::UISlider* sound = soundSlider.Get()) {
        sound->SetValueWithoutNotify(data->soundVol);
        if (audio) {
            audio->SetSoundVolume(data->soundVol);
        }
    }
    ShowControlMarks(rotCtrCheckMark, touchCtrCheckMark, data->controlType);
    ShowForTilt(calibrateBtn, data->controlType);
    if (eng::UISlider* sensitivity = sensitivitySlider.Get()) {
        sensitivity->SetValueWithoutNotify(TiltSteering::SliderFromSensitivity(data->tiltSensitivity));
    }
    if (eng::GameObject* mark = hapticsCheckMark.Get()) {
        mark->SetActive(data->hapticsOn);
    }
    if (eng::GameObject* mark = reducedMotionCheckMark.Get()) {
        mark->SetActive(data->reducedMotion);
    }
}

void SettingBaseDialog::OnMusicChange(float value) {
    if (AudioController* audio = AudioController::Ins()) {
        audio->SetMusicVolume(value);
    }
}

void SettingBaseDialog::OnSoundChange(float value) {
    if (AudioController* audio = AudioController::Ins()) {
        audio->SetSoundVolume(value);
    }
}

void SettingBaseDialog::RotateControl() {
    ChooseControl(MobileControlType::Rotate, rotCtrCheckMark, touchCtrCheckMark);
    ShowForTilt(calibrateBtn, MobileControlType::Rotate);
}

void SettingBaseDialog::TouchControl() {
    ChooseControl(MobileControlType::Touch, rotCtrCheckMark, touchCtrCheckMark);
    ShowForTilt(calibrateBtn, MobileControlType::Touch);
}

void SettingBaseDialog::OnSensitivityChange(float value) {
    if (GameData* data = GameData::Ins()) {
        data->tiltSensitivity = TiltSteering::SensitivityFromSlider(value);
    }
}

void SettingBaseDialog::ToggleHaptics() {
    GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    data->hapticsOn = !data->hapticsOn;
    if (eng::GameObject* mark = hapticsCheckMark.Get()) {
        mark->SetActive(data->hapticsOn);
    }
}

void SettingBaseDialog::ToggleReducedMotion() {
    GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    data->reducedMotion = !data->reducedMotion;
    if (eng::GameObject* mark = reducedMotionCheckMark.Get()) {
        mark->SetActive(data->reducedMotion);
    }
}

void SettingBaseDialog::CalibrateTilt() {
    GameData* data = GameData::Ins();
    eng::World* world = eng::World::Current();
    const eng::Input* input = world ? world->FindService<eng::Input>() : nullptr;
    if (!data || !input) {
        return;
    }
    data->tiltNeutral = TiltSteering::ClampNeutral(input->AccelerationX());
    data->SaveData();
    eng::Trace::Emit("calibrate", {{"neutral", data->tiltNeutral}});
}

void SettingBaseDialog::ShowForTilt(const eng::Ref<eng::GameObject>& object, MobileControlType type) {
    if (eng::GameObject* shown = object.Get()) {
        shown->SetActive(type == MobileControlType::Rotate);
    }
}

void SettingBaseDialog::ChooseControl(MobileControlType type, const eng::Ref<eng::GameObject>& rotMark,
                                      const eng::Ref<eng::GameObject>& touchMark) {
    if (GameData* data = GameData::Ins()) {
        data->controlType = type;
        ShowControlMarks(rotMark, touchMark, type);
    }
    // Still inside the tap: the one moment a browser lets the page ask for device motion.
    const eng::World* world = eng::World::Current();
    const eng::Input* input = world ? world->FindService<eng::Input>() : nullptr;
    if (type == MobileControlType::Rotate && input) {
        input->RequestAccelerometer();
    }
}

void SettingBaseDialog::Save() {
    GameData* data = GameData::Ins();
    if (const AudioController* audio = AudioController::Ins(); data && audio) {
        data->musicVol = audio->musicVolume;
        data->soundVol = audio->sfxVolume;
    }
    if (data) {
        data->SaveData();
    }
    Close();
}

void SettingBaseDialog::ExportProgress() {
    const eng::PreferenceStore* store = Pref::Store();
    const std::filesystem::path file = Pref::DataFolder() / ProgressTransfer::kExportName;
    const std::string error = store ? ProgressTransfer::Export(*store, file) : "there is no progress store";
    if (!error.empty()) {
        eng::Log::Warning("settings: cannot export the progress: " + error);
    }
    if (eng::UIText* note = exportNote.Get()) {
        note->text = error.empty() ? "Exported to the data folder" : "Export failed";
    }
}

void SettingBaseDialog::ShowControlMarks(const eng::Ref<eng::GameObject>& rotMark,
                                         const eng::Ref<eng::GameObject>& touchMark, MobileControlType type) {
    if (eng::GameObject* mark = rotMark.Get()) {
        mark->SetActive(type == MobileControlType::Rotate);
    }
    if (eng::GameObject* mark = touchMark.Get()) {
        mark->SetActive(type == MobileControlType::Touch);
    }
}

} // namespace Torvik::Aeloria
