/*
 * Passes both scene changes on to `Helper`, with the flag set for the fader.
 */
#include "game/ui/DialogScenes.h"

#include "game/Helper.h"

namespace Torvik::Aeloria {

void DialogScenes::Load(const std::string& sceneName) {
    Helper::LoadScene(sceneName, true);
}

void DialogScenes::Reload() {
    Helper::ReloadScene(true);
}

} // namespace Torvik::Aeloria
