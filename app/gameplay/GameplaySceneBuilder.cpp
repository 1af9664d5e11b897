#include "app/gameplay/GameplaySceneBuilder.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Torvik::Aeloria {

// The run's scene arrives with the gameplay work; until then it is an empty view.
void GameplaySceneBuilder::Build(eng::World& world, AppContext&) {
    eng::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag(eng::Camera::kMainCameraTag);
    camera.AddComponent<eng::Camera>();
}

} // namespace Torvik::Aeloria
