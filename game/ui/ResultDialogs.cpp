/*
 * Fills the score texts of a result dialog, times its advert and carries out its leaving buttons.
 * The functions are static and keep no state between calls: the caller hands in the texts or the
 * dialog to act on. The texts go through SetText, which skips a missing one, so a dialog may wire
 * just some of them.
 */
#include "game/ui/ResultDialogs.h"

#include "engine/core/Tr.h"
#include "engine/ui/UIText.h"
#include "framework/Timer.h"
#include "framework/config/AdsController.h"
#include "framework/dialogs/DialogDB.h"
#include "game/GameEnums.h"
#include "game/data/LevelData.h"
#include "game/ui/DialogScenes.h"

#include <cstdio>

namespace Torvik::Aeloria {
namespace {

constexpr float kAdDelay = 1.0f;

void SetText(const eng::Ref<eng::UIText>& target, const std::string& text) {
    if (eng::UIText* label = target.Get()) {
        label->text = text;
    }
}

} // namespace

std::string ResultDialogs::ScoreText(int score) {
    // Five is the least width, not a limit: 42 gives "00042" and 123456 stays "123456". A minus
    // sign counts toward the width, so -42 gives "-0042". The buffer has room to spare for a
    // 32-bit score.
    char text[24];
    std::snprintf(text, sizeof(text), "%05d", score);
    return text;
}

void ResultDialogs::ShowScores(const ScoreTexts& texts, int score, const LevelData* level, bool isBest) {
    SetText(texts.currentScoreTxt, ScoreText(score));
    // Without a level the best score and the label keep the text they had; the run's own score is
    // already written.
    if (!level) {
        return;
    }
    SetText(texts.bestScoreTxt,
            eng::TrWith("Best Score :{score}", {{"{score}", ScoreText(level->bestScore)}}));
    SetText(texts.curScoreLabelTxt, isBest ? eng::Tr("New Best Score") : eng::Tr("Your Score"));
}

void ResultDialogs::ShowHeights(const ScoreTexts& texts, int height, int bestHeight, bool isBest) {
    SetText(texts.currentScoreTxt, eng::TrCount("{n} m", "{n} m", height));
    SetText(texts.bestScoreTxt, eng::TrCount("Best Height : {n} m", "Best Height : {n} m", bestHeight));
    SetText(texts.curScoreLabelTxt, isBest ? eng::Tr("New Best Height") : eng::Tr("Your Height"));
}

void ResultDialogs::ShowAssisted(const ScoreTexts& texts, bool assisted) {
    if (eng::UIText* mark = texts.assistedTxt.Get()) {
        mark->Owner().SetActive(assisted);
    }
}

void ResultDialogs::ScheduleAd(Veilbox::Dialog& dialog) {
    Timer::Schedule(dialog, kAdDelay, [] {
        // The controller is looked up when the timer fires, not when the advert is scheduled, so
        // one that is gone by then is simply skipped.
        if (AdsController* ads = AdsController::Ins()) {
            ads->ShowInterstitial();
            ads->HideBanner();
        }
    });
}

void ResultDialogs::BackHome(Veilbox::Dialog& dialog) {
    dialog.Close();
    DialogScenes::Load(std::string(ToString(GameScene::Menu)));
}

void ResultDialogs::Replay(Veilbox::Dialog& dialog) {
    dialog.Close();
    DialogScenes::Reload();
}

void ResultDialogs::LevelSelect() {
    // Unlike BackHome and Replay this closes nothing itself: the show type asks for the current
    // dialog to be replaced.
    if (Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins()) {
        dialogs->Show(Veilbox::DialogType::LevelSelection, Veilbox::ShowType::REPLACE_CURRENT);
    }
}

} // namespace Torvik::Aeloria
