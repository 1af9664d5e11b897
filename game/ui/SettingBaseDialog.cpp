#include "game/ui/SettingBaseDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioController.h"
#include "game/data/GameData.h"
#include "game/data/Pref.h"
#include "game/data/ProgressTransfer.h"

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
}

void SettingBaseDialog::TouchControl() {
    ChooseControl(MobileControlType::Touch, rotCtrCheckMark, touchCtrCheckMark);
}

void SettingBaseDialog::ChooseControl(MobileControlType type, const eng::Ref<eng::GameObject>& rotMark,
                                      const eng::Ref<eng::GameObject>& touchMark) {
    if (GameData* data = GameData::Ins()) {
        data->controlType = type;
        ShowControlMarks(rotMark, touchMark, type);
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
