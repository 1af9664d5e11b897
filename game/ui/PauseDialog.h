#pragma once

#include "game/ui/SettingBaseDialog.h"

namespace Torvik::Aeloria {

/// The settings over a running game, with game time stopped while it shows, and the ways out of
/// the run: resume, replay, home and the level selection.
class PauseDialog : public SettingBaseDialog {
public:
    /// The settings' show, then game time stops.
    void Show() override;
    /// Game time runs again, then the dialog closes. Every way out passes here.
    void Close() override;
    /// Button: back to the run where it was.
    void Resume() { Close(); }
    /// Button: closes, then the same level from its start.
    void Replay();
    /// Button: closes, then the menu.
    void BackHome();
    /// Button: the level selection in place of this dialog.
    void LevelSelect();
};

} // namespace Torvik::Aeloria
