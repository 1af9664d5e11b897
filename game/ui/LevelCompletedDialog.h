#pragma once

#include "framework/dialogs/Dialog.h"
#include "game/ui/ResultDialogs.h"

namespace Torvik::Aeloria {

/// The dialog of a completed level: the run's score, the level's best score and the win sound;
/// its buttons go on to the next level, replay, open the level selection or go home.
class LevelCompletedDialog : public Veilbox::Dialog {
public:
    ResultDialogs::ScoreTexts texts;

    /// Shows the run's outcome; without the level's save record only the score.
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
    /// Button: closes, then the next level (saved as the current one), or the menu after the
    /// last level.
    void NextBtn();
};

} // namespace Torvik::Aeloria
