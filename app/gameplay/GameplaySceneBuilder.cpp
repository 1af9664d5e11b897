#include "app/gameplay/GameplaySceneBuilder.h"

#include "app/gameplay/EffectsBuilder.h"
#include "app/gameplay/HudBuilder.h"
#include "engine/core/Interpolated.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/GameEnums.h"
#include "game/GameLayers.h"
#include "game/camera/CamShake.h"
#include "game/camera/CameraFollow.h"
#include "game/player/DeadZone.h"
#include "game/player/GamepadController.h"
#include "game/player/PlayerTuning.h"
#include "game/run/GameManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/RunPause.h"
#include "game/world/SpawnChecking.h"

#include <string>

namespace Torvik::Aeloria {
namespace {

/// A trigger area riding the camera rig: a kinematic body so it meets the platforms' bodies.
eng::GameObject& CameraZone(eng::World& world, eng::GameObject& rig, const std::string& name,
                            const std::string& tag, eng::Vec2 center, eng::Vec2 size) {
    eng::GameObject& zone = world.CreateObject(name);
    // An empty tag leaves the zone untagged; the dead zone and the spawn check are marked by their
    // components instead.
    if (!tag.empty()) {
        zone.SetTag(tag);
    }
    zone.SetLayer(GameLayers::kCameraZone);
    // Parented before it is placed, so that `center` is measured from the rig and not from the
    // world's origin.
    zone.GetTransform().SetParent(&rig.GetTransform(), false);
    zone.GetTransform().SetLocalPosition(center);
    zone.AddComponent<eng::Rigidbody2D>(eng::RigidbodyType2D::Kinematic);
    zone.AddComponent<eng::BoxCollider2D>(size).SetTrigger(true);
    return zone;
}

/// The camera rig at the origin: it follows the player upward; the camera on it shakes; the
/// areas ride it.
void BuildCameraRig(eng::World& world) {
    eng::GameObject& rig = world.CreateObject("Camera Rig");
    CameraFollow& follow = rig.AddComponent<CameraFollow>();
    follow.offset = {0.0f, GameplaySceneBuilder::kFollowHeight};
    follow.smoothFactor = GameplaySceneBuilder::kFollowSmoothing;
    // The rig moves with the physics steps; the camera's shake on it moves with the frames.
    rig.AddComponent<eng::Interpolated>();

    eng::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(eng::Camera::kMainCameraTag);
    cameraObject.GetTransform().SetParent(&rig.GetTransform(), false);
    const eng::Camera& camera = cameraObject.AddComponent<eng::Camera>();
    cameraObject.AddComponent<CamShake>().camTransform = &cameraObject;

    // The rules measure the reference view; what must stay out of sight keeps clear of the
    // tallest screen's, so a run is the same on every phone.
    const eng::Vec2 view = camera.ViewSize();
    const float tallestHalf = camera.TallestVisibleSize().y * 0.5f;
    const float bottom = -tallestHalf - GameplaySceneBuilder::kDeadZoneBelow;
    const float top = tallestHalf + GameplaySceneBuilder::kDeadZoneAbove;
    const float zoneHeight = top - bottom;
    const float zoneMiddle = (top + bottom) * 0.5f;
    CameraZone(world, rig, "DeadZone", "", {0.0f, zoneMiddle}, {view.x + 2.0f, zoneHeight})
        .AddComponent<DeadZone>();
    const float checkBottom = -view.y * 0.5f;
    const float checkTop = tallestHalf + GameplaySceneBuilder::kSpawnAhead;
    CameraZone(world, rig, "SpawnChecking", "", {0.0f, (checkTop + checkBottom) * 0.5f},
               {view.x, checkTop - checkBottom})
        .AddComponent<SpawnChecking>();
    const eng::Vec2 cornerSize{GameplaySceneBuilder::kCornerWidth, zoneHeight};
    CameraZone(world, rig, "LeftCorner", std::string(ToString(GameTag::LeftCorner)),
               {-view.x * 0.5f, zoneMiddle}, cornerSize);
    CameraZone(world, rig, "RightCorner", std::string(ToString(GameTag::RightCorner)),
               {view.x * 0.5f, zoneMiddle}, cornerSize);
}

void BuildManagers(eng::World& world) {
    eng::GameObject& managers = world.CreateObject("GameManager");
    GameManager& run = managers.AddComponent<GameManager>();
    run.startingPlatform = PlayerTuning::kStartingPlatform;
    run.xSpawnOffset = PlayerTuning::kXSpawnOffset;
    run.minYspawnPos = PlayerTuning::kMinYSpawnPos;
    run.maxYspawnPos = PlayerTuning::kMaxYSpawnPos;
    run.openingHeight = PlayerTuning::OpeningHeight();
    run.openingReach = PlayerTuning::kOpeningReach;
    managers.AddComponent<RunPause>();

    GamepadController& pad = world.CreateObject("GamepadController").AddComponent<GamepadController>();
    GUIManager& gui = world.CreateObject("GUIManager").AddComponent<GUIManager>();
    EffectsBuilder::Build(world);
    HudBuilder::Build(world, gui, pad);
}

} // namespace

void GameplaySceneBuilder::Build(eng::World& world, AppContext&) {
    // The camera wakes first: the run measures the view when it wakes.
    world.Build([&] { BuildCameraRig(world); });
    // Keep this a separate call: it is what places GameManager after the camera.
    world.Build([&] { BuildManagers(world); });
}

} // namespace Torvik::Aeloria
