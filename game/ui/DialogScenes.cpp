#include "game/ui/DialogScenes.h"

#include "engine/core/World.h"
#include "game/Helper.h"
#include "game/ui/ScreenFader.h"

namespace Torvik::Aeloria {

void DialogScenes::Load(const std::string& sceneName) {
    // A change already under way makes the fader drop this one; without a fader the scene loads
    // directly.
    if (ScreenFader* fader = ScreenFader::Ins()) {
        fader->GotoScene(sceneName);
        return;
    }
    Helper::LoadScene(sceneName);
}

void DialogScenes::Reload() {
    if (const eng::World* world = eng::World::Current()) {
        Load(world->ActiveSceneName());
    }
}

} // namespace Torvik::Aeloria
