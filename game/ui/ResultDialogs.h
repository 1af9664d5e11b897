#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace eng {
class UIText;
}
namespace Torvik::Veilbox {
class Dialog;
}

namespace Torvik::Aeloria {

struct LevelData;

/// What the game-over and the level-completed dialogs share: their score texts, the advert a
/// second after they appear, and the buttons that leave the run.
class ResultDialogs {
public:
    /// The three score texts of a result dialog; any of them may be missing.
    struct ScoreTexts {
        eng::Ref<eng::UIText> currentScoreTxt;
        eng::Ref<eng::UIText> bestScoreTxt;
        eng::Ref<eng::UIText> curScoreLabelTxt;
        /// "Assisted", shown only after a run that used an assist.
        eng::Ref<eng::UIText> assistedTxt;
    };

    /// A score with at least five digits, padded with zeros ("00042").
    static std::string ScoreText(int score);
    /// Writes the run's score, and, when `level` is there, its best score and the label
    /// ("New Best Score" when `isBest`, else "Your Score").
    static void ShowScores(const ScoreTexts& texts, int score, const LevelData* level, bool isBest);
    /// Writes an endless run's height and the best height in metres, and the label ("New Best
    /// Height" when `isBest`, else "Your Height").
    static void ShowHeights(const ScoreTexts& texts, int height, int bestHeight, bool isBest);
    /// Shows the "Assisted" mark exactly when `assisted`.
    static void ShowAssisted(const ScoreTexts& texts, bool assisted);
    /// One second of game time after `dialog` appeared, the interstitial and then the banner's
    /// end; dropped when the dialog is gone first.
    static void ScheduleAd(Veilbox::Dialog& dialog);

    /// Closes `dialog`, then goes back to the menu.
    static void BackHome(Veilbox::Dialog& dialog);
    /// Closes `dialog`, then plays the same scene (the same level) again.
    static void Replay(Veilbox::Dialog& dialog);
    /// Replaces the dialog in front with the level selection.
    static void LevelSelect();
};

} // namespace Torvik::Aeloria
