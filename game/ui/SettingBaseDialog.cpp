/*
 * Connects the settings controls to the game data, the audio controller and the platform's file
 * exchange. Show fills the controls from the game data, and the handlers then act on changes at
 * once. Volumes live in the audio controller until Save copies them back, while switches, steering
 * and sensitivity go straight into the game data in memory and wait for a SaveData call. Language
 * and calibration make that call themselves. Export and import work on the preference store
 * instead, so a successful import has to reload the game data.
 */
#include "game/ui/SettingBaseDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppShell.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/trace/Trace.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/Helper.h"
#include "game/SteeringChoice.h"
#include "game/TiltSteering.h"
#include "game/audio/AudioController.h"
#include "game/data/GameData.h"
#include "game/data/LanguageChoice.h"
#include "game/data/Pref.h"
#include "game/data/ProgressTransfer.h"
#include "game/ui/ButtonRow.h"
#include "game/ui/SwitchLook.h"

namespace Torvik::Aeloria {

void SettingBaseDialog::Show() {
    Dialog::Show();
    GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    AudioController* audio = AudioController::Ins();
    if (eng::UISlider* music = musicSlider.Get()) {
        // Set without notifying, so that filling the slider is not taken for a change by the
        // player. The controller gets the same volume, which drops one that was tried out earlier
        // but not saved.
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
    ShowCalibrationFor(data->controlType);
    if (eng::UISlider* sensitivity = sensitivitySlider.Get()) {
        // The game data holds the sensitivity itself and the slider its own scale;
        // OnSensitivityChange converts the other way.
        sensitivity->SetValueWithoutNotify(TiltSteering::SliderFromSensitivity(data->tiltSensitivity));
    }
    ShowSwitch(data->hapticsOn, hapticsSwitch);
    ShowSwitch(data->reducedMotion, reducedMotionSwitch);
    ShowSwitch(data->ghostShown, ghostSwitch);
    const LanguageChoice* languages = LanguageChoice::Find();
    if (eng::UIText* language = languageTxt.Get(); language && languages) {
        language->text = languages->NameOf(data->language);
    }
}

void SettingBaseDialog::NextLanguage() {
    GameData* data = GameData::Ins();
    LanguageChoice* languages = LanguageChoice::Find();
    // Both are needed before anything changes, so a language is not stored without being applied,
    // nor applied without being stored.
    if (!data || !languages) {
        return;
    }
    data->language = languages->NextChoice(data->language);
    data->SaveData();
    languages->Apply(data->language);
    // Every screen took its texts when it was built: only building them again changes them.
    languages->ReopenSettingsOnNextMenu();
    Helper::ReloadScene();
}

// The player hears the new volume while dragging, but the game data keeps the old one until Save.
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
    ShowCalibrationFor(MobileControlType::Rotate);
}

void SettingBaseDialog::TouchControl() {
    ChooseControl(MobileControlType::Touch, rotCtrCheckMark, touchCtrCheckMark);
    ShowCalibrationFor(MobileControlType::Touch);
}

void SettingBaseDialog::ShowCalibrationFor(MobileControlType type) {
    ShowForTilt(calibrateBtn, type);
    if (ButtonRow* row = switchRow.Get()) {
        // The calibrate button has just been switched on or off, so the row is laid out again
        // after that, not before.
        row->Arrange();
    }
}

void SettingBaseDialog::OnSensitivityChange(float value) {
    if (GameData* data = GameData::Ins()) {
        data->tiltSensitivity = TiltSteering::SensitivityFromSlider(value);
    }
}

void SettingBaseDialog::ToggleHaptics() {
    FlipSwitch(&GameDataState::hapticsOn, hapticsSwitch);
}

void SettingBaseDialog::ToggleReducedMotion() {
    FlipSwitch(&GameDataState::reducedMotion, reducedMotionSwitch);
}

void SettingBaseDialog::ToggleGhost() {
    FlipSwitch(&GameDataState::ghostShown, ghostSwitch);
}

// The pointer to member lets one function serve the three switches. The flip is made in memory and
// reaches the store with the next SaveData. The look is drawn from the value just set, and without
// game data neither changes.
void SettingBaseDialog::FlipSwitch(bool GameDataState::*setting, const eng::Ref<SwitchLook>& look) {
    if (GameData* data = GameData::Ins()) {
        data->*setting = !(data->*setting);
        ShowSwitch(data->*setting, look);
    }
}

void SettingBaseDialog::ShowSwitch(bool on, const eng::Ref<SwitchLook>& look) {
    if (SwitchLook* shown = look.Get()) {
        shown->Show(on);
    }
}

void SettingBaseDialog::CalibrateTilt(const eng::Ref<eng::GameObject>& button) {
    GameData* data = GameData::Ins();
    eng::World* world = eng::World::Current();
    const eng::Input* input = world ? world->FindService<eng::Input>() : nullptr;
    if (!data || !input) {
        return;
    }
    // The way the phone is held at this moment becomes the neutral tilt, limited by ClampNeutral.
    // It is stored right away, so closing the dialog without Save does not lose it.
    data->tiltNeutral = TiltSteering::ClampNeutral(input->AccelerationX());
    data->SaveData();
    eng::Trace::Emit("calibrate", {{"neutral", data->tiltNeutral}});
    LabelCalibration(button, eng::Tr("Calibrated"));
}

void SettingBaseDialog::ShowForTilt(const eng::Ref<eng::GameObject>& button, MobileControlType type) {
    if (eng::GameObject* shown = button.Get()) {
        shown->SetActive(type == MobileControlType::Rotate);
    }
    // Puts back the plain label, so "Calibrated" lasts until the dialog is shown again or a
    // control type is chosen.
    LabelCalibration(button, eng::Tr("Calibrate"));
}

void SettingBaseDialog::LabelCalibration(const eng::Ref<eng::GameObject>& button, const std::string& label) {
    eng::GameObject* shown = button.Get();
    // The label is looked up below the button, so no separate reference has to be wired; a missing
    // button or one without a text is passed over.
    if (eng::UIText* text = shown ? shown->GetComponentInChildren<eng::UIText>() : nullptr) {
        text->text = label;
    }
}

void SettingBaseDialog::ChooseControl(MobileControlType type, const eng::Ref<eng::GameObject>& rotMark,
                                      const eng::Ref<eng::GameObject>& touchMark) {
    if (GameData* data = GameData::Ins()) {
        data->controlType = type;
        // The way the family steers stays as "Controls" set it, where the family has it.
        if (!SteeringChoice::IsOffered(type, data->steerStyle)) {
            // This overwrites the stored style: after a change to a type that lacks it, going back
            // to the first type leaves Classic in place.
            data->steerStyle = SteerStyle::Classic;
        }
        ShowControlMarks(rotMark, touchMark, type);
    }
    // Still inside the tap: the one moment a browser lets the page ask for device motion.
    const eng::World* world = eng::World::Current();
    const eng::Input* input = world ? world->FindService<eng::Input>() : nullptr;
    // Touch needs no sensor, so choosing it asks for nothing.
    if (type == MobileControlType::Rotate && input) {
        input->RequestAccelerometer();
    }
}

void SettingBaseDialog::Save() {
    GameData* data = GameData::Ins();
    if (const AudioController* audio = AudioController::Ins(); data && audio) {
        // The volumes are read back from the controller, not from the sliders, so this also works
        // for a dialog without sliders. With no controller the game data keeps its volumes and the
        // rest is still saved.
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
    // The export takes what the store holds: a switch flipped or a volume moved in this dialog is
    // not part of it until it has been saved.
    const eng::Check exported =
        store ? ProgressTransfer::Export(*store, file) : eng::Error("there is no progress store");
    if (!exported) {
        eng::Log::Warning("settings: cannot export the progress: " + exported.Message());
    }
    eng::AppShell* shell = GetWorld().FindService<eng::AppShell>();
    // A true result also implies that the store exists, since without one the export is an error;
    // the use of the store below relies on that.
    const bool offered = exported && shell && shell->CanOfferFiles();
    if (offered) {
        shell->OfferFile(ProgressTransfer::kExportName, store->GetString(Pref::Key(PrefKey::GameData)));
    }
    // A failed export comes first, then a file handed to the player under its bare name, and
    // otherwise the full path where it was written.
    ShowNote(!exported ? eng::Tr("Export failed")
             : offered ? eng::TrWith("Downloaded {file}", {{"{file}", ProgressTransfer::kExportName}})
                       : eng::TrWith("Saved to {file}", {{"{file}", file.string()}}));
}

void SettingBaseDialog::ImportProgress() {
    eng::AppShell* shell = GetWorld().FindService<eng::AppShell>();
    if (!shell || !shell->CanPickFiles()) {
        return;
    }
    // The pick may be answered after the dialog is gone, so the callback holds a Ref and not a
    // bare pointer; the answer is then dropped.
    shell->PickFile([target = eng::Ref<SettingBaseDialog>(*this)](const eng::AppShell::PickedFile& file) {
        if (SettingBaseDialog* live = target.Get()) {
            live->ImportPicked(file);
        }
    });
}

void SettingBaseDialog::ImportPicked(const eng::AppShell::PickedFile& file) {
    eng::PreferenceStore* store = Pref::Store();
    // The picked text goes into the store first. On failure the function returns before the reload
    // and the restart, so the running game carries on with the progress it has in memory.
    const eng::Check imported = store ? ProgressTransfer::ImportDocument(*store, file.text, file.name)
                                      : eng::Error("there is no progress store");
    if (!imported) {
        eng::Log::Warning("settings: import refused, nothing changed: " + imported.Message());
        ShowNote(eng::Tr("Import refused: not a save of this game"));
        return;
    }
    eng::Log::Info("settings: progress imported from " + file.name);
    // Until the restart, whatever saves (the dialog's "Save", a hidden page) must write the
    // imported progress, not the old one still held in memory.
    if (GameData* data = GameData::Ins()) {
        data->LoadData();
    }
    ShowNote(eng::Tr("Imported: restarting"));
    // The running game holds the old progress in memory; only a fresh start reads the new one.
    if (eng::AppShell* shell = GetWorld().FindService<eng::AppShell>()) {
        shell->Restart();
    }
}

// Export and import share this one note, so a later message replaces the earlier one.
void SettingBaseDialog::ShowNote(const std::string& text) {
    if (eng::UIText* note = exportNote.Get()) {
        note->text = text;
    }
}

void SettingBaseDialog::ShowControlMarks(const eng::Ref<eng::GameObject>& rotMark,
                                         const eng::Ref<eng::GameObject>& touchMark, MobileControlType type) {
    // The marks are set independently, so a missing one does not hold up the other. Rotate lights
    // the first and darkens the second, Touch the reverse.
    if (eng::GameObject* mark = rotMark.Get()) {
        mark->SetActive(type == MobileControlType::Rotate);
    }
    if (eng::GameObject* mark = touchMark.Get()) {
        mark->SetActive(type == MobileControlType::Touch);
    }
}

} // namespace Torvik::Aeloria
