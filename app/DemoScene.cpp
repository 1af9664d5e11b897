#include "app/DemoScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

#include <filesystem>

namespace Torvik::Aeloria {

namespace {

/// A sprite of `image` when the content folder has it, else a rectangle of `fallback`.
eng::SpriteRenderer& AddSprite(eng::World& world, const std::string& name, const std::string& image,
                               eng::Vec2 position, eng::Vec2 fallbackSize, eng::Color fallback, int order) {
    eng::GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    const eng::TextureCache* cache = world.FindService<eng::TextureCache>();
    const bool hasArt = cache && std::filesystem::exists(cache->Resolve(image));
    auto& sprite = object.AddComponent<eng::SpriteRenderer>(hasArt ? image : "");
    if (!hasArt) {
        sprite.SetSize(fallbackSize);
        sprite.color = fallback;
    }
    sprite.sortingOrder = order;
    return sprite;
}

void BuildDemo(eng::World& world) {
    eng::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(eng::Camera::kMainCameraTag);
    cameraObject.AddComponent<eng::Camera>().backgroundColor = eng::Color::FromBytes(150, 210, 240);

    AddSprite(world, "Backdrop", "art/backdrops/meadow/far.svg", {0.0f, 0.0f}, {9.0f, 16.0f},
              eng::Color::FromBytes(120, 190, 120), -10);
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 == 0 ? -2.0f : 2.0f;
        AddSprite(world, "Platform", "art/platforms/meadow/big.svg",
                  {x, -6.0f + 3.5f * static_cast<float>(i)}, {2.6f, 0.45f},
                  eng::Color::FromBytes(140, 90, 50), 0);
        AddSprite(world, "Coin", "art/items/coin_0.svg", {x, -5.2f + 3.5f * static_cast<float>(i)},
                  {0.5f, 0.5f}, eng::Color::FromBytes(250, 200, 40), 1);
    }
    AddSprite(world, "Player", "art/characters/fox/Idle_0.svg", {-2.0f, -4.9f}, {1.2f, 1.2f},
              eng::Color::FromBytes(240, 120, 40), 5);
}

} // namespace

void DemoScene::Register(eng::World& world) {
    world.RegisterScene(kName, BuildDemo);
}

} // namespace Torvik::Aeloria
