#pragma once

#include "game/ui/YesNoDialog.h"

namespace Torvik::Aeloria {

/// Asks whether to leave the game: yes ends the application, no closes the dialog.
class QuitGameDialog : public YesNoDialog {
public:
    /// Ends the application at the end of the frame. Nothing is saved here: every change was
    /// saved when it was made.
    void Quit();
    /// Closes the dialog.
    void PlayOn() { Close(); }

protected:
    /// Binds yes to `Quit` and no to `PlayOn`, replacing whatever was set.
    void Start() override;
};

} // namespace Torvik::Aeloria
