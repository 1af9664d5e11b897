/*
 * Turns art sizes in pixels into the pictures, colliders and platform sticking that world objects
 * carry. The slab functions share one set of insets, so the collider from AddPlatformBody and the
 * height from SlabTop describe the same surface. No state is kept here: components go onto the
 * root that is passed in.
 */
#include "app/templates/WorldParts.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Interpolated.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameLayers.h"
#include "game/world/StickToPlatform.h"

namespace Torvik::Aeloria {

eng::Vec2 WorldParts::SlabSize(eng::Vec2 canvasPx) {
    return ArtManifest::ToUnits(
        {canvasPx.x - 2.0f * kSlabInsetSidePx, canvasPx.y - kSlabInsetTopPx - kSlabInsetBottomPx});
}

eng::Vec2 WorldParts::SlabOffset(eng::Vec2 canvasPx) {
    (void)canvasPx;
    // The top inset is the larger, so the centre drops by 0.5 * (4 - 6) = -1 px. A picture 64 px
    // high gets a 54 px slab from -28 to 26, matching SlabTop's 32 - 6 = 26.
    return ArtManifest::ToUnits({0.0f, 0.5f * (kSlabInsetBottomPx - kSlabInsetTopPx)});
}

float WorldParts::SlabTop(eng::Vec2 canvasPx) {
    return ArtManifest::ToUnits({0.0f, 0.5f * canvasPx.y - kSlabInsetTopPx}).y;
}

eng::SpriteRenderer& WorldParts::AddPicture(eng::GameObject& root, const TemplatePicture& picture,
                                            int sortingOrder) {
    eng::SpriteRenderer& sprite = root.AddComponent<eng::SpriteRenderer>(picture.image.file);
    sprite.SetSize(ArtManifest::ToUnits(picture.image.sizePx));
    sprite.sortingOrder = sortingOrder;
    if (picture.clip) {
        root.AddComponent<eng::Animator>().AddState(*picture.clip);
    }
    return sprite;
}

void WorldParts::AddPlatformBody(eng::GameObject& root, eng::Vec2 canvasPx) {
    root.AddComponent<eng::Rigidbody2D>(eng::RigidbodyType2D::Kinematic);
    root.AddComponent<eng::BoxCollider2D>(SlabSize(canvasPx), SlabOffset(canvasPx));
    root.AddComponent<eng::Interpolated>();
}

void WorldParts::AddTrigger(eng::GameObject& root, eng::Vec2 sizePx) {
    root.AddComponent<eng::BoxCollider2D>(ArtManifest::ToUnits(sizePx)).SetTrigger(true);
}

StickToPlatform& WorldParts::AddStick(eng::GameObject& root, eng::Vec2 sizePx, float lift) {
    StickToPlatform& stick = root.AddComponent<StickToPlatform>();
    stick.platformLayer = GameLayers::Mask(GameLayers::kPlatform);
    stick.rayDistance = kStickRayDistance;
    // Half the picture's height brings its lower edge, not its centre, to the slab.
    stick.offset = {0.0f, ArtManifest::ToUnits(sizePx).y * 0.5f + lift};
    return stick;
}

} // namespace Torvik::Aeloria
