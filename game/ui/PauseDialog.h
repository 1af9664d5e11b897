#pragma once

#include "game/ui/SettingBaseDialog.h"

namespace Torvik::Aeloria {

/// The settings over a running game, with game time stopped while it shows, and the ways out of
/// the run: resume, replay, home and the level selection.
class PauseDialog : public SettingBaseDialog {
public:
    /// The settings' show, then game time stops.
    void Show() override;
    /// Closes the dialog. Every way out passes here: back into the run through the count-down
    /// (resume, save, the back key), or with game time running again when the run is left
    /// (replay, home, the level selection, which stops time itself).
    void Close() override;
    /// Button and back key: back to the run where it was, after the count-down.
    void Resume() { Close(); }
    /// Button: closes, then the same level from its start.
    void Replay();
    /// Button: closes, then the menu.
    void BackHome();
    /// Button: the level selection in place of this dialog.
    void LevelSelect();

private:
    /// Set by the ways out that leave the run, so closing does not count down into it.
    bool m_leavingRun = false;
};

} // namespace Torvik::Aeloria
