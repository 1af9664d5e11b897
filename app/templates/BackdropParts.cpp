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

/// Copies of the layer's picture one height above and one below, so the view never reaches the
/// end of the layer between two steps of its base.
void StackPicture(eng::GameObject& layer, const eng::SpriteRenderer& picture) {
    const float height = picture.Size().y;
    for (const float shift : {height, -height}) {
        eng::GameObject& copy =
            layer.GetWorld().CreateObject(layer.Name() + (shift > 0 ? "_above" : "_below"));
        copy.SetLayer(layer.Layer());
        copy.GetTransform().SetParent(&layer.GetTransform(), false);
        copy.GetTransform().SetLocalPosition({0.0f, shift});
        auto& sprite = copy.AddComponent<eng::SpriteRenderer>(picture.Image());
        sprite.SetSize(picture.Size());
        sprite.sortingOrder = picture.sortingOrder;
        sprite.color = picture.color;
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

void BackdropParts::Add(eng::GameObject& root) {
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
    AddClouds(root, cloudOrder);
}

} // namespace Torvik::Aeloria
