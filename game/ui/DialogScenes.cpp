#include "game/ui/DialogScenes.h"

#include "engine/core/World.h"

namespace Torvik::Aeloria {

// The fader is not in the game yet: until it is, the scene changes without fading.
void DialogScenes::Load(const std::string& sceneName) {
    if (eng::World* world = eng::World::Current()) {
        world->LoadScene(sceneName);
    }
}

void DialogScenes::Reload() {
    if (eng::World* world = eng::World::Current()) {
        world->LoadScene(world->ActiveSceneName());
    }
}

} // namespace Torvik::Aeloria
