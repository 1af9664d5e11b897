/*
 * Fills the completed level's dialog from the current run and the level's save record, then moves
 * play on. `Show` takes score and stars from `GameManager`, while `NextBtn` raises the level id in
 * `GameData`, saves it and only then asks for the scene.
 */
#include "game/ui/LevelCompletedDialog.h"

#include "game/GameEnums.h"
#include "game/audio/AudioController.h"
#include "game/data/GameData.h"
#include "game/run/GameManager.h"
#include "game/run/LevelManager.h"
#include "game/ui/DialogScenes.h"
#include "game/ui/StarFill.h"

#include <string>

namespace Torvik::Aeloria {

void LevelCompletedDialog::Show() {
    Dialog::Show();
    const GameManager* run = GameManager::Ins();
    GameData* data = GameData::Ins();
    const LevelData* level = data ? data->CurLvData() : nullptr;
    ResultDialogs::ShowScores(texts, run ? run->Score() : 0, level, run && run->HasBestScore());
    ResultDialogs::ShowAssisted(texts, run && run->IsAssisted());
    if (!level) {
        return;
    }
    // The stars the run earned fill in one by one where the dialog has marks for them.
    if (StarFill* fill = Owner().GetComponent<StarFill>()) {
        fill->Fill(run ? run->Stars() : 0);
    }
    ResultDialogs::ScheduleAd(*this);
    if (AudioController* audio = AudioController::Ins()) {
        audio->PlaySound(audio->win);
    }
}

void LevelCompletedDialog::NextBtn() {
    Close();
    const LevelManager* levels = LevelManager::Ins();
    GameData* data = GameData::Ins();
    if (!levels || !data) {
        return;
    }
    // The size becomes an int before 1 is taken off, so an empty list gives -1 and leads to the
    // menu. With five levels, ids 0 to 3 step on and id 4 goes to the menu.
    if (data->curLevelId < static_cast<int>(levels->levels.size()) - 1) {
        ++data->curLevelId;
        data->SaveData();
        DialogScenes::Load(std::string(ToString(GameScene::Gameplay)));
    } else {
        DialogScenes::Load(std::string(ToString(GameScene::Menu)));
    }
}

} // namespace Torvik::Aeloria
