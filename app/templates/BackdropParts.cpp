#include "app/templates/BackdropParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Interpolated.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameEnums.h"
#include "game/camera/Cloud.h"
#include "game/camera/ParallaxFollowCam.h"

#include <array>
#include <string>
#include <vector>

namespace Torvik::Aeloria {
namespace {

struct CloudPlacement {
    const char* art;
    eng::Vec2 position;
    float speed;
};

// Spread over the first screen and the one above it; each re-enters 4 to 7 units above the camera.
constexpr std::array<CloudPlacement, 3> kClouds{{
    {"art/effects/cloud_0.svg", {-2.0f, 3.0f}, 0.5f},
    {"art/effects/cloud_1.svg", {2.5f, 9.0f}, 0.8f},
    {"art/effects/cloud_2.svg", {0.5f, 15.0f}, 0.35f},
}};

float ParallaxOf(std::size_t depth, std::size_t layerCount) {
    if (depth == 0) {
        return BackdropParts::kFarParallax;
    }
    return depth + 1 == layerCount ? BackdropParts::kNearParallax : BackdropParts::kMidParallax;
}

eng::GameObject& AddCopy(eng::GameObject& layer, const eng::SpriteRenderer& picture, const std::string& name,
                         eng::Vec2 shift, bool mirrored) {
    eng::GameObject& copy = layer.GetWorld().CreateObject(layer.Name() + name);
    copy.SetLayer(layer.Layer());
    copy.GetTransform().SetParent(&layer.GetTransform(), false);
    copy.GetTransform().SetLocalPosition(shift);
    auto& sprite = copy.AddComponent<eng::SpriteRenderer>(picture.Image());
    // The picture's own size, so that every tile is drawn from one raster of the art.
    sprite.SetSize(picture.Size());
    sprite.sortingOrder = picture.sortingOrder;
    sprite.color = picture.color;
    sprite.flipX = picture.flipX != mirrored;
    return copy;
}

// How far each row of copies reaches over the row below it, world units (2 logical px): a picture
// drawn at a scale that is not a whole one has a faint, partly clear row at its top and bottom
// edge, which would show as a line across the screen where two rows meet. The rows' pitch is
// that much shorter than the picture, so the layer's content moves by as much when its base
// steps up a picture height: a 2 px nudge once a picture height of climb.
constexpr float kSeamOverlap = 2.0f / 120.0f;

/// Copies of the layer's picture one row below and two rows above, so that the view never reaches
/// the end of the layer however tall the screen is (a climbing camera leaves its layers up to one
/// picture height behind before their base moves up); and, mirrored so that their edges meet,
/// one picture width to each side of the four, so that a shaking camera never shows past the
/// sides.
void StackPicture(eng::GameObject& layer, const eng::SpriteRenderer& picture) {
    const eng::Vec2 size = picture.Size();
    const float pitch = size.y - kSeamOverlap;
    for (const float row : {0.0f, pitch, 2.0f * pitch, -pitch}) {
        const std::string rowName = row > pitch  ? "_above2"
                                    : row > 0.0f ? "_above"
                                    : row < 0.0f ? "_below"
                                                 : "";
        if (row != 0.0f) {
            AddCopy(layer, picture, rowName, {0.0f, row}, false);
        }
        for (const float side : {-size.x, size.x}) {
            AddCopy(layer, picture, rowName + (side < 0.0f ? "_left" : "_right"), {side, row}, true);
        }
    }
}

void AddClouds(eng::GameObject& root, int sortingOrder) {
    for (std::size_t i = 0; i < kClouds.size(); ++i) {
        eng::GameObject& object = root.GetWorld().CreateObject("Cloud" + std::to_string(i));
        object.SetTag(std::string(ToString(GameTag::Cloud)));
        object.SetLayer(root.Layer());
        object.GetTransform().SetParent(&root.GetTransform(), false);
        object.GetTransform().SetLocalPosition(kClouds[i].position);
        object.AddComponent<eng::SpriteRenderer>(kClouds[i].art).sortingOrder = sortingOrder;
        Cloud& cloud = object.AddComponent<Cloud>();
        cloud.speed = kClouds[i].speed;
        cloud.offset = {6.0f, 4.0f + static_cast<float>(i)};
    }
}

} // namespace

void BackdropParts::Add(eng::GameObject& root, bool clouds) {
    std::vector<eng::GameObject*> layers;
    for (eng::Transform* child : root.GetTransform().Children()) {
        layers.push_back(&child->Owner());
    }
    int cloudOrder = 0;
    for (std::size_t depth = 0; depth < layers.size(); ++depth) {
        eng::GameObject& layer = *layers[depth];
        const auto* picture = layer.GetComponent<eng::SpriteRenderer>();
        if (!picture) {
            continue;
        }
        if (depth == 0) {
            // Clouds drift just in front of the far layer.
            cloudOrder = picture->sortingOrder;
        }
        StackPicture(layer, *picture);
        layer.AddComponent<ParallaxFollowCam>().parallaxEffect = ParallaxOf(depth, layers.size());
        // It follows the camera step by step, so it is drawn between steps as the camera is.
        layer.AddComponent<eng::Interpolated>();
    }
    if (clouds) {
        AddClouds(root, cloudOrder);
    }
}

} // namespace Torvik::Aeloria
