#pragma once

#include <string>

namespace Torvik::Aeloria {

/// The scene changes the dialogs ask for, in one place: they load a scene once the dialog that
/// asked is closed, always through the screen fader.
class DialogScenes {
public:
    /// Loads scene `sceneName` ("Menu", "Gameplay") at the end of the frame.
    static void Load(const std::string& sceneName);
    /// Loads the active scene again at the end of the frame.
    static void Reload();
};

} // namespace Torvik::Aeloria
