/*
 * Fills the dialog of an ended run from GameManager and the save data. Show first settles the
 * parts that depend on the kind of run, then splits: an endless run goes to ShowEndless, and
 * everything else takes the level path with score, best score and stars. Both paths finish in
 * Celebrate, except a level without a save record, which stops after the score.
 */
#include "game/ui/GameoverDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioController.h"
#include "game/data/DailyRecords.h"
#include "game/data/GameData.h"
#include "game/run/GameManager.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/StarFill.h"

namespace Torvik::Aeloria {

void GameoverDialog::Show() {
    Dialog::Show();
    const GameManager* run = GameManager::Ins();
    if (eng::UIText* coins = runCoinsTxt.Get()) {
        // Set either way at each Show, so nothing an earlier run left visible carries over.
        coins->Owner().SetActive(run && run->IsEndless());
    }
    if (eng::UIText* daily = dailyTxt.Get()) {
        daily->Owner().SetActive(run && !run->DailyDate().empty());
    }
    ResultDialogs::ShowAssisted(texts, run && run->IsAssisted());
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
    // A StarFill on the dialog's own object takes precedence; otherwise the pictures in starImgs
    // are set directly.
    if (StarFill* fill = Owner().GetComponent<StarFill>()) {
        fill->Fill(stars);
    } else {
        LevelItemUI::ShowStars(starImgs, stars, activeStarSp, inactiveStarSp);
    }
    Celebrate(best);
}

void GameoverDialog::ShowEndless(const GameManager& run) {
    const bool best = run.HasBestHeight();
    ResultDialogs::ShowHeights(texts, run.Height(), BestHeightFor(run), best);
    if (!run.DailyDate().empty()) {
        if (eng::UIText* bestText = texts.bestScoreTxt.Get()) {
            // Has to come after ShowHeights, which is given the same texts, so that the day's
            // wording is the one that stays.
            bestText->text =
                eng::TrCount("Best of the Day : {n} m", "Best of the Day : {n} m", BestHeightFor(run));
        }
        if (eng::UIText* daily = dailyTxt.Get()) {
            daily->text = eng::TrWith("Daily {date}", {{"{date}", run.DailyDate()}});
        }
    }
    if (eng::UIText* coins = runCoinsTxt.Get()) {
        coins->text = eng::TrCount("Coins +{n}", "Coins +{n}", run.RunCoins());
    }
    // A climb has no goal to earn stars against.
    for (const eng::Ref<eng::UIImage>& star : starImgs) {
        if (eng::UIImage* image = star.Get()) {
            image->Owner().SetActive(false);
        }
    }
    Celebrate(best);
}

// Assisted and unassisted endless runs have separate bests. A daily climb looks only at its day's
// record, whether assisted or not.
int GameoverDialog::BestHeightFor(const GameManager& run) {
    const GameData* data = GameData::Ins();
    if (!data) {
        return run.Height();
    }
    if (run.DailyDate().empty()) {
        return run.IsAssisted() ? data->endlessAssistedBestHeight : data->endlessBestHeight;
    }
    const DailyBest* day = DailyRecords::Find(data->dailyBests, run.DailyDate());
    // With no record for the day the run's own height stands in: a run of 128 m then shows 128 as
    // the best.
    return day ? day->height : run.Height();
}

// Runs for a run without a new best too: the light is then switched off and the lose sound played.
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
