#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"
#include "game/ui/ResultDialogs.h"

#include <string>
#include <vector>

namespace eng {
class GameObject;
class UIImage;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

class GameManager;

/// The dialog of a lost run: the run's score, the level's best score, the stars the run earned,
/// a light behind a new best score, and the win or lose sound. Every field may be missing.
class GameoverDialog : public Veilbox::Dialog {
public:
    /// The star marks, in star order.
    std::vector<eng::Ref<eng::UIImage>> starImgs;
    ResultDialogs::ScoreTexts texts;
    /// Shown only for a new best score.
    eng::Ref<eng::GameObject> lightRay;
    /// The coins an endless run picked up; hidden after a level's run.
    eng::Ref<eng::UIText> runCoinsTxt;
    /// Which day's daily climb the run was; hidden after any other run.
    eng::Ref<eng::UIText> dailyTxt;
    /// Pictures (content paths) of an earned and a missing star.
    std::string activeStarSp;
    std::string inactiveStarSp;

    /// Shows the run's outcome; without the level's save record only the score. An endless run
    /// shows its height, the best height and its coins instead, and no stars; a daily climb also
    /// its day, and the day's best in place of the endless climb's.
    void Show() override;
    /// Button: closes, then the menu.
    void BackHome() { ResultDialogs::BackHome(*this); }
    /// The back key does what the home button does: closing alone would leave an ended run
    /// with no way on.
    void OnBackKey() override { BackHome(); }
    /// Button: closes, then the same level again.
    void Replay() { ResultDialogs::Replay(*this); }
    /// Button: the level selection in place of this dialog.
    void LevelSelect() { ResultDialogs::LevelSelect(); }

private:
    void ShowEndless(const GameManager& run);
    /// The best height shown after an endless run: the day's for a daily climb.
    static int BestHeightFor(const GameManager& run);
    void Celebrate(bool best);
};

} // namespace Torvik::Aeloria
