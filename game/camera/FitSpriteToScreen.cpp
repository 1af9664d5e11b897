/*
 * Works out the camera's view in world units and divides it by the picture's size to get a scale.
 * Sizes of 0 or less are turned away first, as they are the divisors.
 */
#include "game/camera/FitSpriteToScreen.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace Torvik::Aeloria {

void FitSpriteToScreen(eng::SpriteRenderer& sp, bool resetScale, bool fitX, bool fitY, float offsetX,
                       float offsetY) {
    const eng::Camera* camera = eng::Camera::Main();
    const eng::Vec2 size = sp.Size();
    if (!camera || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    eng::Transform& transform = sp.GetTransform();
    if (resetScale) {
        transform.SetLocalScale(eng::Vec2::One());
    }
    const double viewHeight = 2.0 * static_cast<double>(camera->orthographicSize);
    if (fitX) {
        const double viewWidth = viewHeight / eng::Screen::kHeight * eng::Screen::Width();
        const eng::Vec2 scale = transform.LocalScale();
        // The y scale is carried over plus `offsetY`, so without `resetScale` or `fitY` repeated
        // calls keep adding it.
        transform.SetLocalScale({static_cast<float>(viewWidth / size.x) + offsetX, scale.y + offsetY});
    }
    if (fitY) {
        const eng::Vec2 scale = transform.LocalScale();
        // An orthographic size of 5 gives a view 10 high, so a picture 2.5 high gets scale 4
        // before the offset.
        transform.SetLocalScale({scale.x + offsetX, static_cast<float>(viewHeight / size.y) + offsetY});
    }
}

} // namespace Torvik::Aeloria
