/*
 * Renders canvases through a headless scene and checks single pixels of the result. Each test
 * builds its objects, runs one frame and only then reads the picture, once from a saved screenshot
 * and once straight from the surface. The layout is in logical px with y up, while pixels are read
 * at half that scale with y down, so logical (x, y) is found at output (x / 2, 960 - y / 2).
 */
#include "engine/render/HeadlessScene.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::HeadlessScene;
using test::Near;
using test::PixelAt;

/// A plain image of `color` covering `rect` (logical px, y up, lower-left corner and size).
UIImage& AddImage(World& world, GameObject& parent, const Rect& rect, Color color) {
    GameObject& object = world.CreateObject("Image");
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& layout = object.AddComponent<RectTransform>();
    // With both anchors and the pivot at the lower-left corner, the position is the offset from
    // the parent's corner and sizeDelta is the full size, so a Rect can be copied over directly.
    layout.anchorMin = layout.anchorMax = layout.pivot = Vec2::Zero();
    layout.anchoredPosition = {rect.x, rect.y};
    layout.sizeDelta = {rect.width, rect.height};
    auto& image = object.AddComponent<UIImage>();
    image.color = color;
    return image;
}

TEST(UIDrawTest, ScreenshotShowsTheUiOverTheWorld) {
    // Half the logical size: output px = logical px / 2, and y flips.
    HeadlessScene scene(540, 960);
    scene.world.AddService<UISystem>();
    GameObject& sprite = scene.world.CreateObject("Sprite");
    auto& box = sprite.AddComponent<SpriteRenderer>();
    // Has to lie behind every point sampled below where no UI is drawn, since those checks expect
    // its blue.
    box.SetSize({9.0f, 16.0f});
    box.color = Color::FromBytes(0, 0, 255);

    GameObject& canvas = scene.world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    AddImage(scene.world, canvas, {0, 0, 400, 200}, Color::FromBytes(255, 0, 0));
    UIImage& meter = AddImage(scene.world, canvas, {0, 1600, 800, 100}, Color::FromBytes(0, 255, 0));
    meter.type = UIImage::Type::Filled;
    meter.SetFillAmount(0.5f);
    AddImage(scene.world, canvas, {600, 0, 200, 200}, Color::FromBytes(255, 255, 0)).Owner().SetActive(false);
    // Half-transparent white over the blue world.
    AddImage(scene.world, canvas, {600, 800, 200, 200}, Color{1.0f, 1.0f, 1.0f, 0.5f});
    scene.world.RunFrame(1.0 / 60.0);

    const fs::path file = fs::temp_directory_path() / ("aeloria-ui-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(scene.renderer->SaveLastFrame(file.string()));
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    // Output (100, 910) is logical (200, 100), inside the 400 by 200 image. The next sample, at
    // logical x = 420, lies just past its right edge.
    EXPECT_TRUE(Near(PixelAt(shot, 100, 910), {255, 0, 0})) << "UI image at the bottom-left";
    EXPECT_TRUE(Near(PixelAt(shot, 210, 910), {0, 0, 255})) << "the world beside it";
    // Row 135 is logical y = 1650, within the meter's 1600 to 1700. Half of its 800 px ends at
    // output x = 200, so x = 100 is filled and x = 300 is still inside the meter but unfilled.
    EXPECT_TRUE(Near(PixelAt(shot, 100, 135), {0, 255, 0})) << "filled part of the meter";
    EXPECT_TRUE(Near(PixelAt(shot, 300, 135), {0, 0, 255})) << "unfilled part shows the world";
    EXPECT_TRUE(Near(PixelAt(shot, 350, 910), {0, 0, 255})) << "a hidden image is not drawn";
    // White at half alpha over blue gives 0.5 * 255, about 128, for red and green, while blue
    // stays at 255. The tolerance of 4 absorbs rounding.
    EXPECT_TRUE(Near(PixelAt(shot, 350, 510), {128, 128, 255}, 4)) << "alpha blends";
    SDL_FreeSurface(shot);
    fs::remove(file);
}

TEST(UIDrawTest, TextIsDrawnInItsBoxAndScrollViewsClipTheirContent) {
    HeadlessScene scene(540, 960);
    scene.world.AddService<UISystem>();
    GameObject& canvas = scene.world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The clear image only supplies the box, so any white found in it comes from the text.
    UIImage& label = AddImage(scene.world, canvas, {0, 1400, 1080, 300}, Color::Clear());
    auto& text = label.Owner().AddComponent<UIText>("MMMM");
    text.fontSize = 200.0f;
    text.color = Color::FromBytes(255, 255, 255);

    UIImage& viewport = AddImage(scene.world, canvas, {0, 0, 540, 400}, Color::Clear());
    viewport.Owner().AddComponent<UIScrollView>();
    // Twice as wide as the 540 px view, so its right half would show if the scroll view did not
    // clip.
    AddImage(scene.world, viewport.Owner(), {0, 0, 1080, 400}, Color::FromBytes(255, 0, 0));
    scene.world.RunFrame(1.0 / 60.0);

    // Borrowed from the scene's surface, so unlike the loaded screenshot it is not freed here.
    SDL_Surface* pixels = scene.surface->Pixels();
    int lit = 0;
    for (int x = 0; x < 540; x += 2) {
        // Row 185 is logical y = 1550, the middle of the box from 1400 to 1700. The wide tolerance
        // also counts slightly blended stroke pixels.
        lit += Near(PixelAt(pixels, x, 185), {255, 255, 255}, 40) ? 1 : 0;
    }
    EXPECT_GT(lit, 20) << "the text's strokes cross its middle line";
    EXPECT_TRUE(Near(PixelAt(pixels, 100, 900), {255, 0, 0}));
    // Output x = 400 is logical 800: inside the 1080 px content, but beyond the view's edge at
    // 540.
    EXPECT_TRUE(Near(PixelAt(pixels, 400, 900), {0, 0, 0})) << "content outside the view is clipped";
}

} // namespace
} // namespace eng
