#include "game/ui/GameoverDialog.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioController.h"
#include "game/data/GameData.h"
#include "game/run/GameManager.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/StarFill.h"

namespace Torvik::Aeloria {

void GameoverDialog::Show() {
    Dialog::Show();
    const GameManager* run = GameManager::Ins();
    const bool best = run && run->HasBestScore();
    GameData* data = GameData::Ins();
    const LevelData* level = data ? data->GetLevelData(data->curLevelId) : nullptr;
    ResultDialogs::ShowScores(texts, run ? run->Score() : 0, level, best);
    if (!level) {
        return;
    }
    const int stars = run ? run->Stars() : 0;
    if (StarFill* fill = Owner().GetComponent<StarFill>()) {
        fill->Fill(stars);
    } else {
        LevelItemUI::ShowStars(starImgs, stars, activeStarSp, inactiveStarSp);
    }
    if (eng::GameObject* light = lightRay.Get()) {
        light->SetActive(best);
    }
    ResultDialogs::ScheduleAd(*this);
    if (AudioController* audio = AudioController::Ins()) {
        audio->PlaySound(best ? audio->win : audio->lose);
    }
}

} // namespace Torvik::Aeloria
