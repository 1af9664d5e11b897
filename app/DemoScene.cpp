/*
 * Builds a small demonstration scene in the world it is given: a camera, sprites for a backdrop,
 * platforms, coins and a player, and an interface with a title and a button. A sprite whose
 * picture is missing from the content folder becomes a coloured rectangle, so the scene can be
 * built without that art. Registering hands the world the builder under the scene's name; the
 * objects are made when that builder runs.
 */
#include "app/DemoScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <filesystem>

namespace Torvik::Aeloria {

namespace {

/// A sprite of `image` when the content folder has it, else a rectangle of `fallback`.
eng::SpriteRenderer& AddSprite(eng::World& world, const std::string& name, const std::string& image,
                               eng::Vec2 position, eng::Vec2 fallbackSize, eng::Color fallback, int order) {
    eng::GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    const eng::TextureCache* cache = world.FindService<eng::TextureCache>();
    // Without a texture cache the art counts as missing, and testing `cache` first keeps Resolve
    // from being called on null. The fallback size and colour are used only when there is no art.
    const bool hasArt = cache && std::filesystem::exists(cache->Resolve(image));
    auto& sprite = object.AddComponent<eng::SpriteRenderer>(hasArt ? image : "");
    if (!hasArt) {
        sprite.SetSize(fallbackSize);
        sprite.color = fallback;
    }
    sprite.sortingOrder = order;
    return sprite;
}

eng::GameObject& AddUIObject(eng::World& world, const std::string& name, eng::Transform& parent,
                             eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
    eng::GameObject& object = world.CreateObject(name);
    object.GetTransform().SetParent(&parent, false);
    eng::RectTransform::Place(object.AddComponent<eng::RectTransform>(), anchor, position, size);
    return object;
}

/// A title and a button that counts its clicks.
void BuildInterface(eng::World& world) {
    eng::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    eng::Transform& root = canvas.GetTransform();

    auto& title = AddUIObject(world, "Title", root, {0.5f, 1.0f}, {0.0f, -160.0f}, {900.0f, 160.0f})
                      .AddComponent<eng::UIText>("Aeloria");
    title.fontSize = 120.0f;
    title.color = eng::Color::FromBytes(255, 255, 255);

    eng::GameObject& button =
        AddUIObject(world, "Button", root, {0.5f, 0.0f}, {220.0f, 120.0f}, {480.0f, 160.0f});
    auto& picture = button.AddComponent<eng::UIImage>("art/ui/btn_primary.svg");
    picture.type = eng::UIImage::Type::Sliced;
    picture.slice = {52.0f, 48.0f, 52.0f, 48.0f};
    auto& click = button.AddComponent<eng::UIButton>();
    eng::GameObject& label = world.CreateObject("Label");
    label.GetTransform().SetParent(&button.GetTransform(), false);
    auto& text = label.AddComponent<eng::UIText>("Play");
    text.fontSize = 64.0f;
    // The listener holds a Ref to the label instead of a plain pointer and asks it for the text at
    // each click, so a label that is gone by then is skipped.
    eng::Ref<eng::UIText> labelRef(text);
    // The count lives in the listener itself, which is why the lambda is mutable. It goes up
    // before it is shown, so the first click reads "Clicked 1".
    click.onClick.AddListener([labelRef, clicks = 0]() mutable {
        if (eng::UIText* shown = labelRef.Get()) {
            shown->text = "Clicked " + std::to_string(++clicks);
        }
    });
}

void BuildDemo(eng::World& world) {
    eng::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(eng::Camera::kMainCameraTag);
    cameraObject.AddComponent<eng::Camera>().backgroundColor = eng::Color::FromBytes(150, 210, 240);

    AddSprite(world, "Backdrop", "art/backdrops/meadow/far.svg", {0.0f, 0.0f}, {9.0f, 16.0f},
              eng::Color::FromBytes(120, 190, 120), -10);
    // Platforms alternate sides while climbing 3.5 units at a time: they stand at (-2, -6), (2,
    // -2.5), (-2, 1) and (2, 4.5). A coin is placed 0.8 above each one.
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 == 0 ? -2.0f : 2.0f;
        AddSprite(world, "Platform", "art/platforms/meadow/big.svg",
                  {x, -6.0f + 3.5f * static_cast<float>(i)}, {2.6f, 0.45f},
                  eng::Color::FromBytes(140, 90, 50), 0);
        AddSprite(world, "Coin", "art/items/coin_0.svg", {x, -5.2f + 3.5f * static_cast<float>(i)},
                  {0.5f, 0.5f}, eng::Color::FromBytes(250, 200, 40), 1);
    }
    // Shares x = -2 with the first platform and starts 1.1 above its position. The sorting order 5
    // is higher than that of the coins (1), the platforms (0) and the backdrop (-10).
    AddSprite(world, "Player", "art/characters/fox/Idle_0.svg", {-2.0f, -4.9f}, {1.2f, 1.2f},
              eng::Color::FromBytes(240, 120, 40), 5);
    BuildInterface(world);
}

} // namespace

void DemoScene::Register(eng::World& world) {
    world.RegisterScene(kName, BuildDemo);
}

} // namespace Torvik::Aeloria
