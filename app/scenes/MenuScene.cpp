/*
 * Puts the game's two scenes together from separate builders and registers each with the world
 * under its scene name. The world later calls the registered function with the world to fill,
 * which runs the matching build. The menu build also creates the persistent managers and its main
 * camera, which the run's build does not do here.
 */
#include "app/scenes/MenuScene.h"

#include "app/AppContext.h"
#include "app/dialogs/DialogOverlayBuilder.h"
#include "app/dialogs/StoreBannerBuilder.h"
#include "app/gameplay/GameplaySceneBuilder.h"
#include "app/menu/MenuScreenBuilder.h"
#include "app/scenes/PersistentManagers.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/SceneNames.h"

namespace Torvik::Aeloria {
namespace {

void BuildMenuCamera(eng::World& world) {
    eng::GameObject& object = world.CreateObject("Main Camera");
    object.SetTag(eng::Camera::kMainCameraTag);
    object.AddComponent<eng::Camera>();
}

} // namespace

void MenuScene::Build(eng::World& world, AppContext& context) {
    PersistentManagers::Build(world, context);
    DialogOverlayBuilder::Build(world);
    BuildMenuCamera(world);
    MenuScreenBuilder::Build(world, context);
    StoreBannerBuilder::Build(world);
}

void GameplayScene::Build(eng::World& world, AppContext& context) {
    // Before the run, whose set-up may ask for the control type in a dialog.
    DialogOverlayBuilder::Build(world);
    GameplaySceneBuilder::Build(world, context);
    StoreBannerBuilder::Build(world);
}

void RegisterScenes(eng::World& world, AppContext& context) {
    // Both callbacks hold the context by reference, so it must outlive every scene load made
    // through them.
    world.RegisterScene(SceneName(GameScene::Menu),
                        [&context](eng::World& w) { MenuScene::Build(w, context); });
    world.RegisterScene(SceneName(GameScene::Gameplay),
                        [&context](eng::World& w) { GameplayScene::Build(w, context); });
}

} // namespace Torvik::Aeloria
