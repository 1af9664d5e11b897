#pragma once

#include "app/templates/ArtManifest.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace eng {
class GameObject;
class SpriteRenderer;
class World;
} // namespace eng

namespace Torvik::Aeloria {

class StickToPlatform;

/// What a template shows: one picture, or an animation (whose first frame gives the size).
struct TemplatePicture {
    ArtImage image;
    std::optional<eng::AnimationClip> clip;
};

/// The pieces the world templates are made of, sized from the art (tools/art/README.md).
struct WorldParts {
    /// A platform's slab lies this far inside its picture, in px.
    static constexpr float kSlabInsetSidePx = 4.0f;
    static constexpr float kSlabInsetTopPx = 6.0f;
    static constexpr float kSlabInsetBottomPx = 4.0f;
    /// How far above the slab's top an item is placed before it drops onto it, in world units.
    static constexpr float kSpawnLift = 0.2f;
    /// How far below itself an item looks for the slab, in world units.
    static constexpr float kStickRayDistance = 1.0f;
    /// Pickups float this high above the slab, in world units.
    static constexpr float kPickupHover = 0.12f;

    /// Drawing order of each kind of world object (higher in front).
    static constexpr int kBackdropOrder = -30;
    static constexpr int kPlatformOrder = 0;
    static constexpr int kDecorationOrder = 1;
    static constexpr int kItemOrder = 2;
    static constexpr int kEnemyOrder = 3;
    static constexpr int kEffectOrder = 20;

    /// The slab's size in world units for a platform picture of `canvasPx`.
    static eng::Vec2 SlabSize(eng::Vec2 canvasPx);
    /// The slab's centre relative to the picture's centre, in world units.
    static eng::Vec2 SlabOffset(eng::Vec2 canvasPx);
    /// Height of the slab's top above the picture's centre, in world units.
    static float SlabTop(eng::Vec2 canvasPx);

    /// The picture drawn at its own size, centred on the root; an animation plays from its first
    /// frame each time the root is enabled.
    static eng::SpriteRenderer& AddPicture(eng::GameObject& root, const TemplatePicture& picture,
                                           int sortingOrder);
    /// A kinematic body with the solid slab collider; the root's layer is the slab's.
    static void AddPlatformBody(eng::GameObject& root, eng::Vec2 canvasPx);
    /// A trigger box of the picture's size: it rides the body of the platform it is placed on.
    static void AddTrigger(eng::GameObject& root, eng::Vec2 sizePx);
    /// Drops the object onto the slab below it, resting `lift` units above its own centre's
    /// half height (`sizePx` is its picture).
    static StickToPlatform& AddStick(eng::GameObject& root, eng::Vec2 sizePx, float lift = 0.0f);
};

} // namespace Torvik::Aeloria
