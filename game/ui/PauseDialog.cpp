/*
 * Stops game time while the pause settings show and lets each way out decide how it resumes.
 * `Close` passes `m_leavingRun` to `RunPause`, so `Replay`, `BackHome` and `LevelSelect` set it
 * first.
 */
#include "game/ui/PauseDialog.h"

#include "engine/core/World.h"
#include "engine/trace/Trace.h"
#include "framework/dialogs/DialogDB.h"
#include "game/ui/DialogScenes.h"
#include "game/ui/RunPause.h"

#include <string>

namespace Torvik::Aeloria {

void PauseDialog::Show() {
    SettingBaseDialog::Show();
    GetWorld().SetTimeScale(0.0f);
    RunPause* pause = RunPause::Ins();
    // The trace records why the game paused, with "button" when there is no `RunPause` to ask.
    eng::Trace::Emit("pause", {{"reason", pause ? pause->TakePauseReason() : std::string("button")}});
}

void PauseDialog::Close() {
    // Keeps a repeated call from resuming twice.
    if (!IsShowing()) {
        return;
    }
    RunPause::ResumeAfterDialog(GetWorld(), m_leavingRun);
    SettingBaseDialog::Close();
}

void PauseDialog::Replay() {
    m_leavingRun = true;
    Close();
    DialogScenes::Reload();
}

void PauseDialog::BackHome() {
    m_leavingRun = true;
    Close();
    DialogScenes::Load(std::string(ToString(GameScene::Menu)));
}

void PauseDialog::LevelSelect() {
    m_leavingRun = true;
    if (Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins()) {
        dialogs->Show(Veilbox::DialogType::LevelSelection, Veilbox::ShowType::REPLACE_CURRENT);
    }
}

} // namespace Torvik::Aeloria
