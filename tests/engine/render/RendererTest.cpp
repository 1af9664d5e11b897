/*
 * Checks the way from world units to output pixels: sprites, their bounds and order, the
 * letterbox, the safe area, the camera and the pictures held by the texture cache. Most tests
 * build a small world in a HeadlessScene, run a frame and read pixels from its surface; others ask
 * one class directly for its numbers. The full screen of 1080 × 1920 px shows 9 × 16 units, so a
 * unit is 120 px there and 60 px at half size. Where pictures should be reused, the texture count
 * is watched: it must not grow.
 */
#include "HeadlessScene.h"

#include "engine/render/Letterbox.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::HeadlessScene;
using test::Near;
using test::PixelAt;
using test::Rgb;

// A sprite without an image fills its size with its colour, centred on the position. The world
// owns the object, so the reference must not outlive it.
SpriteRenderer& AddBox(World& world, Vec2 position, Vec2 size, Color color, int order = 0) {
    GameObject& object = world.CreateObject("Box");
    object.GetTransform().SetPosition(position);
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSize(size);
    sprite.color = color;
    sprite.sortingOrder = order;
    return sprite;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("aeloria-render-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        // A 60 × 30 px picture: left half red, right half blue.
        std::ofstream(m_folder / "halves.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30">)"
            << R"(<rect x="0" y="0" width="30" height="30" fill="#ff0000"/>)"
            << R"(<rect x="30" y="0" width="30" height="30" fill="#0000ff"/></svg>)";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

TEST_F(RendererTest, ScreenshotShowsSpritesWhereTheCameraSeesThem) {
    HeadlessScene scene(540, 960);
    scene.camera->backgroundColor = Color::FromBytes(0, 0, 80);
    AddBox(scene.world, {0.0f, 0.0f}, {2.0f, 2.0f}, Color::FromBytes(255, 0, 0));
    AddBox(scene.world, {-3.0f, 6.0f}, {1.0f, 1.0f}, Color::FromBytes(0, 255, 0));
    // Drawn later but behind: a lower sorting order.
    AddBox(scene.world, {0.5f, 0.0f}, {1.0f, 1.0f}, Color::FromBytes(255, 255, 0), -1);
    scene.world.RunFrame(1.0 / 60.0);

    const fs::path file = m_folder / "shot.png";
    // Saving needs a frame that has been drawn. The checks then read the file back, so they cover
    // the writing of the picture as well as the drawing.
    ASSERT_TRUE(scene.renderer->SaveLastFrame(file.string()));
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // Half scale: 60 output px per unit, screen centre at (270, 480).
    EXPECT_TRUE(Near(PixelAt(shot, 270, 480), {255, 0, 0}));
    // Px 310 lies in both boxes: red spans 210 to 330, yellow 270 to 330.
    EXPECT_TRUE(Near(PixelAt(shot, 270 + 40, 480), {255, 0, 0})) << "the yellow box is behind";
    // The box at (-3, 6) is 180 px left and 360 px up from the centre. World y grows upwards while
    // surface rows grow downwards, hence the minus.
    EXPECT_TRUE(Near(PixelAt(shot, 270 - 180, 480 - 360), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(shot, 10, 10), {0, 0, 80}));
    SDL_FreeSurface(shot);
}

TEST_F(RendererTest, HiddenAndDisabledSpritesAreNotDrawn) {
    HeadlessScene scene(540, 960);
    // Three ways not to show: the component is disabled, its object is inactive, or its colour has
    // no alpha. Each box is otherwise large enough to cover its sample point.
    SpriteRenderer& disabled = AddBox(scene.world, {0.0f, 0.0f}, {2.0f, 2.0f}, Color::FromBytes(255, 0, 0));
    disabled.SetEnabled(false);
    SpriteRenderer& inactive = AddBox(scene.world, {2.0f, 0.0f}, {2.0f, 2.0f}, Color::FromBytes(255, 0, 0));
    inactive.Owner().SetActive(false);
    AddBox(scene.world, {-2.0f, 0.0f}, {2.0f, 2.0f}, Color::FromBytes(255, 0, 0, 0));
    scene.world.RunFrame(1.0 / 60.0);

    // The boxes stand 2 units apart, which is 120 px here.
    for (const int x : {270, 270 + 120, 270 - 120}) {
        EXPECT_TRUE(Near(PixelAt(scene.surface->Pixels(), x, 480), {0, 0, 0})) << x;
    }
}

TEST_F(RendererTest, SvgIsRasterisedAtItsDrawnSizeAndFlips) {
    HeadlessScene scene(1080, 1920, m_folder.string());
    GameObject& object = scene.world.CreateObject("Halves");
    auto& sprite = object.AddComponent<SpriteRenderer>("halves.svg");
    // Its own size at 120 px per unit.
    EXPECT_FLOAT_EQ(sprite.Size().x, 0.5f);
    EXPECT_FLOAT_EQ(sprite.Size().y, 0.25f);
    sprite.SetSize({4.0f, 2.0f});
    object.GetTransform().SetLocalScale({1.0f, 1.0f});
    scene.world.RunFrame(1.0 / 60.0);

    SDL_Surface* pixels = scene.surface->Pixels();
    // The sprite is 480 px wide, so 200 px to either side of the centre is well inside each half.
    EXPECT_TRUE(Near(PixelAt(pixels, 540 - 200, 960), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(pixels, 540 + 200, 960), {0, 0, 255}));
    // Crisp: the picture was drawn at 480 × 240, not stretched from 60 × 30.
    EXPECT_TRUE(Near(PixelAt(pixels, 540 - 3, 960), {255, 0, 0}, 8));

    // The next frame goes into the same surface, so `pixels` shows it without being fetched again.
    sprite.flipX = true;
    scene.world.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(Near(PixelAt(pixels, 540 - 200, 960), {0, 0, 255}));
}

TEST_F(RendererTest, BoundsFollowScaleAndRotation) {
    World world;
    GameObject& object = world.CreateObject("Box");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSize({2.0f, 1.0f});
    object.GetTransform().SetPosition({3.0f, 4.0f});
    object.GetTransform().SetLocalScale({2.0f, 1.0f});
    // The size 2 × 1 scaled by (2, 1) is 4 × 1; centred on (3, 4), its corner is at (1, 3.5).
    EXPECT_EQ(sprite.Bounds(), (Rect{1.0f, 3.5f, 4.0f, 1.0f}));

    object.GetTransform().SetRotation(90.0f);
    const Rect turned = sprite.Bounds();
    // A quarter turn swaps the sides. The comparison has a margin because the sine and cosine of
    // 90° are not exact in floats.
    EXPECT_NEAR(turned.width, 1.0f, 1e-4f);
    EXPECT_NEAR(turned.height, 4.0f, 1e-4f);
    // An image that cannot be read counts as one unit square and is reported, not fatal.
    sprite.SetImage("missing.svg");
    // The size set above would still win over the image's own, so it is cleared to let the
    // fallback show.
    sprite.ClearSize();
    EXPECT_EQ(sprite.Size(), Vec2::One());
}

TEST(LetterboxTest, FitsThePortraitScreenIntoAnyOutput) {
    struct Case {
        int width, height;
        float scale, offsetX, offsetY;
    };
    // The smaller of the two ratios sets the scale and the rest is split evenly. For 1920 × 1080
    // the scale is 1080 / 1920 = 0.5625, the picture is 607.5 px wide and each bar is (1920 -
    // 607.5) / 2 = 656.25.
    const Case cases[] = {
        {1080, 1920, 1.0f, 0.0f, 0.0f},       // exact
        {540, 960, 0.5f, 0.0f, 0.0f},         // same aspect, smaller
        {1920, 1080, 0.5625f, 656.25f, 0.0f}, // landscape desktop: bars left and right
        {1080, 2340, 1.0f, 0.0f, 210.0f},     // tall phone: bars above and below
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::ForOutput(c.width, c.height);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.width << "x" << c.height;
        // Going to the output and back must return the same point, bars included.
        const Vec2 back = box.ToLogical(box.ToOutput({100.0f, 200.0f}));
        EXPECT_NEAR(back.x, 100.0f, 1e-3f);
        EXPECT_NEAR(back.y, 200.0f, 1e-3f);
    }
}

TEST(ScreenTest, SafeAreaComesFromInsetsAndStaysOnScreen) {
    // Relies on no insets being set before; they are static state shared by the whole process.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0.0f, 0.0f, 1080.0f, 1920.0f})) << "desktop: the whole screen";
    Screen::SetSafeAreaInsets({0.0f, 100.0f, 0.0f, 60.0f});
    // 100 at the top and 60 at the bottom leave 1920 - 160 = 1760. The area starts at y = 60
    // because screen y grows from the bottom.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0.0f, 60.0f, 1080.0f, 1760.0f}));
    // Left and right together take 2050 of 1080 px, so a plain subtraction would give a negative
    // width.
    Screen::SetSafeAreaInsets({2000.0f, 0.0f, 50.0f, 0.0f});
    EXPECT_GE(Screen::SafeArea().width, 0.0f);
    // Puts the shared insets back to none for tests that run later.
    Screen::SetSafeAreaInsets({});
}

TEST(CameraTest, MainPrefersTheTaggedCameraAndMapsWorldToScreen) {
    World world;
    // The untagged camera is made first, so being found first cannot be what makes the other one
    // main.
    GameObject& other = world.CreateObject("Other");
    other.AddComponent<Camera>();
    GameObject& main = world.CreateObject("Main");
    main.SetTag(Camera::kMainCameraTag);
    auto& camera = main.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &camera);
    main.GetTransform().SetPosition({1.0f, 10.0f});
    EXPECT_EQ(camera.ViewSize(), (Vec2{9.0f, 16.0f}));
    EXPECT_EQ(camera.WorldToScreenPoint({1.0f, 10.0f}), (Vec2{540.0f, 960.0f}));
    // One unit right and one up add 120 px to each coordinate.
    EXPECT_EQ(camera.WorldToScreenPoint({2.0f, 11.0f}), (Vec2{660.0f, 1080.0f}));
    EXPECT_EQ(camera.ScreenToWorldPoint({660.0f, 1080.0f}), (Vec2{2.0f, 11.0f}));
    main.SetActive(false);
    EXPECT_EQ(Camera::Main(), other.GetComponent<Camera>());
}

TEST_F(RendererTest, SpriteSizesPreparedAheadAreTheOnesDrawnAndAreHeldUntilNeeded) {
    HeadlessScene scene(540, 960, m_folder.string());
    GameObject& object = scene.world.CreateObject("Halves");
    auto& sprite = object.AddComponent<SpriteRenderer>("halves.svg");
    // Kept inactive so that the pictures counted below come from preparing them, not from drawing
    // the sprite.
    object.SetActive(false);
    // Half the screen's scale and a height that is not whole px: the sides are snapped as drawn.
    const Vec2 from{2.0f, 1.013f};
    const Vec2 to{2.3f, 1.013f};
    constexpr std::uint64_t kHeld = 2000;
    scene.renderer->SetDrawingEnabled(false);
    // With drawing disabled nothing is prepared, and the call says so with 0.
    EXPECT_EQ(scene.renderer->PrepareSpriteSizes("halves.svg", from, to, kHeld), 0);
    scene.renderer->SetDrawingEnabled(true);
    // At 60 px per unit the width runs from 120 to 138 px, enough whole widths for more than 10
    // pictures.
    EXPECT_GT(scene.renderer->PrepareSpriteSizes("halves.svg", from, to, kHeld), 10);
    const std::size_t prepared = scene.textures->TextureCount();

    // Longer than an undrawn picture is kept, and every size along the way is one made ahead.
    for (int frame = 0; frame < 700; ++frame) {
        scene.world.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(scene.textures->TextureCount(), prepared);
    object.SetActive(true);
    for (int step = 0; step <= 60; ++step) {
        // Each of the 61 steps widens the sprite by 0.005 units, or 0.3 px, so widths between
        // whole px are tried too. A size snapped differently from the prepared ones would add a
        // texture.
        sprite.SetSize({from.x + (to.x - from.x) * static_cast<float>(step) / 60.0f, from.y});
        scene.world.RunFrame(1.0 / 60.0);
        ASSERT_EQ(scene.textures->TextureCount(), prepared) << "width " << sprite.Size().x;
    }
    // Once neither held nor drawn, they go as any picture goes.
    object.SetActive(false);
    for (std::uint64_t frame = 0; frame < kHeld + 700; ++frame) {
        scene.world.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(scene.textures->TextureCount(), 0u);
}

} // namespace
} // namespace eng

namespace eng {
namespace {

TEST(TextPictures, AreMadeOncePerTextSizeAndLayoutAndLetGoWhenNoLongerDrawn) {
    HeadlessScene scene(108, 192);
    TextureCache& cache = *scene.textures;
    SDL_Renderer* sdl = scene.surface->Sdl();
    const auto draw = [&](const std::string& text, int size, int wrap) {
        return cache.Text(sdl, "", size, text, wrap, TextWrapAlign::Center);
    };
    const Picture* score = draw("Score 10", 32, 0);
    ASSERT_TRUE(score);
    ASSERT_GT(score->width, 0);
    EXPECT_EQ(draw("Score 10", 32, 0), score);
    const std::uint64_t id = score->id;
    // Text, size and wrap width are changed one at a time, and each change must give a picture of
    // its own. With the first that makes the 4 counted below.
    EXPECT_NE(draw("Score 11", 32, 0)->id, id);
    EXPECT_NE(draw("Score 10", 40, 0)->id, id);
    EXPECT_NE(draw("Score 10", 32, 300)->id, id);
    EXPECT_EQ(cache.TextureCount(), 4u);
    // Nothing is drawn in these 200 frames, so all four pictures fall out of use.
    for (int frame = 0; frame < 200; ++frame) {
        cache.EndFrame();
    }
    EXPECT_EQ(cache.TextureCount(), 0u);
}

} // namespace
} // namespace eng
