/*
 * Shows the result of a run on one of two paths, chosen by whether the run is endless. A level's
 * run shows its scores and stars, an endless one its heights and coins. Both end in `Celebrate`
 * for the light, the ad and the sound, except that a level without a save record stops after the
 * scores.
 */
#include "game/ui/GameoverDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioController.h"
#include "game/data/GameData.h"
#include "game/run/GameManager.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/StarFill.h"

namespace Torvik::Aeloria {

void GameoverDialog::Show() {
    Dialog::Show();
    const GameManager* run = GameManager::Ins();
    if (eng::UIText* coins = runCoinsTxt.Get()) {
        // Switched before the paths part, so a level's run, or no run at all, hides the coins.
        coins->Owner().SetActive(run && run->IsEndless());
    }
    if (run && run->IsEndless()) {
        ShowEndless(*run);
        return;
    }
    const bool best = run && run->HasBestScore();
    GameData* data = GameData::Ins();
    const LevelData* level = data ? data->GetLevelData(data->curLevelId) : nullptr;
    ResultDialogs::ShowScores(texts, run ? run->Score() : 0, level, best);
    if (!level) {
        return;
    }
    const int stars = run ? run->Stars() : 0;
    // A `StarFill` on the dialog's own object takes over the stars; otherwise the pictures are
    // swapped directly.
    if (StarFill* fill = Owner().GetComponent<StarFill>()) {
        fill->Fill(stars);
    } else {
        LevelItemUI::ShowStars(starImgs, stars, activeStarSp, inactiveStarSp);
    }
    Celebrate(best);
}

void GameoverDialog::ShowEndless(const GameManager& run) {
    const bool best = run.HasBestHeight();
    const GameData* data = GameData::Ins();
    // Without save data the run's own height stands in for the best, so a climb of 128 shows 128
    // in both places.
    ResultDialogs::ShowHeights(texts, run.Height(), data ? data->endlessBestHeight : run.Height(), best);
    if (eng::UIText* coins = runCoinsTxt.Get()) {
        coins->text = "Coins +" + std::to_string(run.RunCoins());
    }
    // A climb has no goal to earn stars against.
    for (const eng::Ref<eng::UIImage>& star : starImgs) {
        if (eng::UIImage* image = star.Get()) {
            image->Owner().SetActive(false);
        }
    }
    Celebrate(best);
}

void GameoverDialog::Celebrate(bool best) {
    if (eng::GameObject* light = lightRay.Get()) {
        light->SetActive(best);
    }
    ResultDialogs::ScheduleAd(*this);
    if (AudioController* audio = AudioController::Ins()) {
        audio->PlaySound(best ? audio->win : audio->lose);
    }
}

} // namespace Torvik::Aeloria
