// Pictures drawn straight into memory against the same frame drawn through SDL's own blits: every
// pixel within one level per channel.

#include "HeadlessScene.h"

#include "engine/render/RenderPass.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace eng {
namespace {

using test::Compare;
using test::Describe;
using test::FrameDifference;
using test::HeadlessScene;

/// Draws whatever a test gives it, as the UI does.
class ScriptedPass : public RenderPass {
public:
    explicit ScriptedPass(std::function<void(Renderer&)> draw) : m_draw(std::move(draw)) {}
    void Draw(World& world, Renderer& renderer) override {
        (void)world;
        m_draw(renderer);
    }

private:
    std::function<void(Renderer&)> m_draw;
};

/// One scene drawn twice, once each way.
class DirectPixelsTest : public ::testing::Test {
protected:
    using Build = std::function<void(HeadlessScene&)>;

    // Runs `build` twice, on a fresh scene each time, so it has to set up the same picture on both
    // calls. The two frames are copies owned here and freed once they have been compared.
    FrameDifference DrawBothWays(const Build& build, int frames = 1) {
        SDL_Surface* direct = DrawOneWay(build, true, frames);
        SDL_Surface* reference = DrawOneWay(build, false, frames);
        const FrameDifference difference = Compare(direct, reference);
        SDL_FreeSurface(direct);
        SDL_FreeSurface(reference);
        return difference;
    }

private:
    /// A copy of the last frame (one world runs at a time).
    static SDL_Surface* DrawOneWay(const Build& build, bool direct, int frames) {
        HeadlessScene scene(1080, 1920, AELORIA_CONTENT_DIR);
        // Set before anything is built or drawn, so the whole life of the scene goes through one
        // way of drawing.
        scene.renderer->SetDirectPixelsEnabled(direct);
        scene.camera->backgroundColor = Color::FromBytes(120, 190, 230);
        build(scene);
        for (int i = 0; i < frames; ++i) {
            scene.world.RunFrame(1.0 / 60.0);
        }
        // The surface goes away with the scene at the end of this function, so the caller gets a
        // duplicate and has to free it.
        return SDL_DuplicateSurface(scene.surface->Pixels());
    }
};

// The object is named after its picture. The returned reference belongs to the world and is of use
// only while that world lives.
SpriteRenderer& AddSprite(World& world, const std::string& art, Vec2 position, int order = 0) {
    GameObject& object = world.CreateObject(art);
    object.GetTransform().SetPosition(position);
    auto& sprite = object.AddComponent<SpriteRenderer>(art);
    sprite.sortingOrder = order;
    return sprite;
}

/// The meadow's three backdrop layers, each twice, one above the other, scrolled to a fraction of
/// a px, as a run shows them.
void AddBackdrop(World& world) {
    const char* layers[] = {"art/backdrops/meadow/far.svg", "art/backdrops/meadow/mid.svg",
                            "art/backdrops/meadow/near.svg"};
    for (int layer = 0; layer < 3; ++layer) {
        for (int copy = 0; copy < 2; ++copy) {
            // The copies are 16 units apart, exactly their height, so they meet edge to edge. At
            // 120 px a unit (1080 px for 9 units) the first layer's offset of -3.37 is -404.4 px,
            // which puts the seam between two rows of pixels. The orders -30 to -28 keep the
            // layers apart from sprites at the default 0.
            SpriteRenderer& sprite =
                AddSprite(world, layers[layer], {0.0f, -3.37f * static_cast<float>(layer + 1) + 16.0f * copy},
                          -30 + layer);
            sprite.SetSize({9.0f, 16.0f});
        }
    }
}

TEST_F(DirectPixelsTest, BackdropLayersStackedAsInARun) {
    const FrameDifference difference = DrawBothWays([](HeadlessScene& scene) { AddBackdrop(scene.world); });
    EXPECT_LE(difference.largest, 1) << Describe(difference);
}

TEST_F(DirectPixelsTest, TheBackgroundShowsWhereNoOpaqueLayerCoversIt) {
    // An opaque layer across the width over part of the height, then one across half the width:
    // the background is left out only under the first.
    {
        HeadlessScene scene(1080, 1920, AELORIA_CONTENT_DIR);
        scene.camera->backgroundColor = Color::FromBytes(200, 30, 40);
        // Centred at y 9 and 16 high, it spans y 1 to 17. The view's top is at y 8, so it covers
        // rows 0 to 840 across the full width.
        AddSprite(scene.world, "art/backdrops/meadow/far.svg", {0.0f, 9.0f}).SetSize({9.0f, 16.0f});
        // Spans x -9 to 0 and y -10 to -6, which on screen is the left 540 px from row 1680 down.
        // The probe at (1000, 1700) is level with it but to its right.
        AddSprite(scene.world, "art/backdrops/meadow/far.svg", {-4.5f, -8.0f}, 1).SetSize({9.0f, 4.0f});
        scene.world.RunFrame(1.0 / 60.0);
        SDL_Surface* pixels = scene.surface->Pixels();
        // No tolerance: where no layer lies, the background has to come out exactly, which fails
        // if the half-width layer counts as covering its rows.
        EXPECT_TRUE(test::Near(test::PixelAt(pixels, 1000, 1700), {200, 30, 40}, 0))
            << "beside the half-width layer";
        EXPECT_TRUE(test::Near(test::PixelAt(pixels, 540, 1000), {200, 30, 40}, 0))
            << "below the full-width layer";
        // The wide tolerance makes this strict: the pixel has to be more than slightly off the
        // background to count as covered.
        EXPECT_FALSE(test::Near(test::PixelAt(pixels, 540, 100), {200, 30, 40}, 40))
            << "under the full-width layer";
    }

    const FrameDifference difference = DrawBothWays([](HeadlessScene& both) {
        AddSprite(both.world, "art/backdrops/meadow/far.svg", {0.0f, 9.0f}).SetSize({9.0f, 16.0f});
        AddSprite(both.world, "art/backdrops/meadow/far.svg", {-4.5f, -8.0f}, 1).SetSize({9.0f, 4.0f});
    });
    EXPECT_LE(difference.largest, 1) << Describe(difference);
}

TEST_F(DirectPixelsTest, SpritesPlainTintedFadedFlippedAndTurned) {
    const FrameDifference difference = DrawBothWays([](HeadlessScene& scene) {
        const char* art[] = {"art/platforms/meadow/big.svg", "art/items/coin_0.svg",
                             "art/enemies/slime_walk_0.svg", "art/characters/fox/Idle_0.svg",
                             "art/decorations/bush.svg"};
        // Five pictures and six variations share no factor, so 30 sprites show each picture in
        // each variation once. Sprite 7, for instance, is the slime with the colour tint, in
        // column 1 of row 1.
        for (int i = 0; i < 30; ++i) {
            SpriteRenderer& sprite = AddSprite(
                scene.world, art[i % 5],
                {-3.9f + 1.37f * static_cast<float>(i % 6), -6.3f + 2.1f * static_cast<float>(i / 6)});
            switch (i % 6) {
            case 1:
                sprite.color = Color::FromBytes(255, 120, 90);
                break;
            case 2:
                sprite.color = Color(1.0f, 1.0f, 1.0f, 0.45f);
                break;
            case 3:
                sprite.flipX = true;
                break;
            case 4:
                sprite.GetTransform().SetRotation(30.0f);
                break;
            case 5:
                // Tint, partial alpha and a flip together, since a way of drawing may handle each
                // alone and still fail on the mix.
                sprite.color = Color::FromBytes(90, 200, 255, 200);
                sprite.flipY = true;
                break;
            default:
                break;
            }
        }
    });
    EXPECT_LE(difference.largest, 1) << Describe(difference);
}

/// Panels are stretched by picking pixels or, as the game asks, smoothly.
class DirectPixelsPanelTest : public DirectPixelsTest, public ::testing::WithParamInterface<const char*> {
protected:
    // SDL reads this hint when a texture is created, so it has to be in place before DrawBothWays
    // makes its scenes.
    void SetUp() override { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, GetParam()); }
    // The hint holds for the whole process; left at "1" it would change the scaling in the tests
    // that run afterwards.
    void TearDown() override { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0"); }
};

// "0" picks the nearest pixel, "1" blends between neighbours.
INSTANTIATE_TEST_SUITE_P(ScaleQuality, DirectPixelsPanelTest, ::testing::Values("0", "1"));

TEST_P(DirectPixelsPanelTest, TextsPanelsAndClips) {
    // The frames run after the build function has returned, and the renderer is handed a reference
    // to the pass, so the passes have to live out here. Slot 0 serves the direct scene, slot 1 the
    // reference.
    std::unique_ptr<ScriptedPass> passes[2];
    int made = 0;
    const FrameDifference difference = DrawBothWays([&](HeadlessScene& scene) {
        AddBackdrop(scene.world);
        passes[made] = std::make_unique<ScriptedPass>([](Renderer& renderer) {
            ImageDraw panel;
            panel.path = "art/ui/panel_counter.svg";
            panel.slice = {48, 44, 48, 44};
            // The half px puts the panel's left and right edges between pixels, where the two ways
            // could round differently.
            panel.destination = {40.5f, 40.0f, 300.0f, 110.0f};
            panel.tint = Color(1.0f, 1.0f, 1.0f, 0.6f);
            renderer.DrawImage(panel);
            panel.destination = {590.0f, 35.0f, 300.0f, 110.0f};
            panel.tint = Color::White();
            renderer.DrawImage(panel);
            panel.path = "art/ui/panel_dialog.svg";
            panel.slice = {72, 72, 72, 72};
            panel.destination = {90.0f, 400.0f, 900.0f, 1100.0f};
            panel.tint = Color::FromBytes(230, 240, 255);
            renderer.DrawImage(panel);
            ImageDraw fill;
            fill.path = "art/ui/btn_primary.svg";
            // Destination and source are both cut to 63 % of the width, here 252 of 400 px, so the
            // button is cropped at its full scale rather than squeezed.
            fill.destination = {200.0f, 1600.0f, 400.0f * 0.63f, 140.0f};
            fill.source = {0.0f, 0.0f, 0.63f, 1.0f};
            renderer.DrawImage(fill);
            TextDraw text;
            text.text = "00027";
            text.size = 72.0f;
            text.box = {600.0f, 40.0f, 291.0f, 101.0f};
            renderer.DrawText(text);
            // The same TextDraw is used again, so what isn't set anew carries over: the clipped
            // text further down keeps this wording, colour and size.
            text.text = "A long line of text that wraps inside its box, twice or more";
            text.color = Color::FromBytes(60, 40, 90);
            text.size = 48.0f;
            text.box = {140.0f, 500.0f, 800.0f, 400.0f};
            renderer.DrawText(text);
            // A scroll view's clip cuts a panel and a text.
            renderer.SetClip(PixelRect{150.0f, 1000.0f, 700.0f, 180.5f});
            // Spans x 100 to 980 and y 950 to 1250, beyond the clip on all four sides. The clip's
            // lower edge at 1180.5 also falls in the middle of a row.
            panel.destination = {100.0f, 950.0f, 880.0f, 300.0f};
            renderer.DrawImage(panel);
            text.box = {150.0f, 1100.0f, 700.0f, 200.0f};
            renderer.DrawText(text);
            // A clip stays set until it is changed, so it is lifted before the pass ends.
            renderer.SetClip(std::nullopt);
        });
        scene.renderer->AddPass(*passes[made++]);
    });
    EXPECT_LE(difference.largest, 1) << Describe(difference);
}

/// One frame of a pass drawn on a backdrop-blue background, one way; the caller frees the copy.
SDL_Surface* DrawPassOneWay(const std::function<void(Renderer&)>& draw, bool direct) {
    HeadlessScene scene(1080, 1920, AELORIA_CONTENT_DIR);
    scene.renderer->SetDirectPixelsEnabled(direct);
    scene.camera->backgroundColor = Color::FromBytes(120, 190, 230);
    ScriptedPass pass(draw);
    scene.renderer->AddPass(pass);
    scene.world.RunFrame(1.0 / 60.0);
    // The pass is declared after the scene and so is destroyed before it; taking it out first
    // leaves the renderer no reference to a dead object.
    scene.renderer->RemovePass(pass);
    return SDL_DuplicateSurface(scene.surface->Pixels());
}

/// Pixels that differ between two frames within rows `top` to `bottom` (exclusive).
long DifferingInRows(SDL_Surface* a, SDL_Surface* b, int top, int bottom) {
    // Both frames need 4-byte pixels, the same width and at least `bottom` rows. A pixel counts
    // once, however many of its channels differ.
    long differing = 0;
    for (int y = top; y < bottom; ++y) {
        // Rows are `pitch` bytes apart, which may be more than the width times 4, so the step is
        // made in bytes before the cast to pixels.
        const auto* rowA = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rowB = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            differing += rowA[x] != rowB[x] ? 1 : 0;
        }
    }
    return differing;
}

TEST_F(DirectPixelsTest, FillsAndFadedPicturesGiveSdlsBytes) {
    // Values near both ends and in the middle, since rounding in the blend shows up differently at
    // each.
    for (const float alpha : {0.03f, 0.37f, 0.55f, 0.99f}) {
        const auto draw = [alpha](Renderer& renderer) {
            ImageDraw picture;
            picture.path = "art/backdrops/meadow/far.svg";
            // Reaches from x -20.3 to 1099.7, over both sides of the 1080 px screen, so clipping
            // and fractional edges are tested together. The faded picture that follows keeps this
            // destination.
            picture.destination = {-20.3f, 100.6f, 1120.0f, 1200.0f};
            renderer.DrawImage(picture);
            picture.path = "art/backdrops/meadow/near.svg";
            picture.tint = Color(1.0f, 1.0f, 1.0f, alpha);
            renderer.DrawImage(picture);
            picture.path = "art/platforms/meadow/big.svg";
            picture.destination = {300.5f, 700.2f, 240.0f, 60.0f};
            picture.tint = Color(1.0f, 0.6f, 0.3f, alpha);
            picture.flipX = true;
            renderer.DrawImage(picture);
            // No path is set, so this draws a plain fill in the tint colour; the first one covers
            // the whole screen.
            ImageDraw dim;
            dim.destination = {0.0f, 0.0f, Screen::kWidth, Screen::Height()};
            dim.tint = Color(0.05f, 0.02f, 0.1f, alpha);
            renderer.DrawImage(dim);
            dim.destination = {100.6f, 300.3f, 400.7f, 50.2f};
            // The alpha runs against that of the other draws: 0.03 there means 0.97 here.
            dim.tint = Color(0.9f, 0.8f, 0.1f, 1.0f - alpha);
            renderer.DrawImage(dim);
        };
        SDL_Surface* direct = DrawPassOneWay(draw, true);
        SDL_Surface* reference = DrawPassOneWay(draw, false);
        const FrameDifference difference = Compare(direct, reference);
        // Equality is asked for here, where the sprite and panel tests allow one level: these
        // draws have to give the same bytes both ways.
        EXPECT_EQ(difference.largest, 0) << "alpha " << alpha << ": " << Describe(difference);
        SDL_FreeSurface(direct);
        SDL_FreeSurface(reference);
    }
}

TEST_F(DirectPixelsTest, AFadeThroughEveryAlphaMakesNoCopies) {
    HeadlessScene scene(1080, 1920, AELORIA_CONTENT_DIR);
    SpriteRenderer& far = AddSprite(scene.world, "art/backdrops/meadow/far.svg", {0.0f, 0.0f});
    far.SetSize({9.0f, 16.0f});
    // Runs from 1/60 to 59/60, leaving out 0 and 1, so the picture is see-through in each of the
    // 59 frames.
    for (int frame = 1; frame < 60; ++frame) {
        far.color.a = static_cast<float>(frame) / 60.0f;
        scene.world.RunFrame(1.0 / 60.0);
    }
    // Keeping a picture for each alpha would leave entries behind here, up to one a frame.
    EXPECT_EQ(scene.renderer->BakedPictures().Count(), 0u);
}

TEST_F(DirectPixelsTest, CopiesStackedAcrossTheTopEdgeMeetWithoutOverlapping) {
    // Two see-through copies edge to edge, the upper one partly above the screen: each row shows
    // exactly one of them, as it does with either drawn alone.
    constexpr float kTop = -50.4f;
    constexpr float kHeight = 300.0f;
    // Returns a draw function that shows either copy or both. The inner function captures by value
    // because it is used after this call, and its `upper` and `lower`, have ended.
    const auto copies = [&](bool upper, bool lower) {
        return [=](Renderer& renderer) {
            ImageDraw copy;
            copy.path = "art/backdrops/meadow/far.svg";
            copy.tint = Color(1.0f, 1.0f, 1.0f, 0.5f);
            for (const int index : {0, 1}) {
                if (index == 0 ? upper : lower) {
                    // The upper copy spans -50.4 to 249.6 and the lower one 249.6 to 549.6, so
                    // their common edge falls inside row 249.
                    copy.destination = {0.0f, kTop + kHeight * static_cast<float>(index), 1080.0f, kHeight};
                    renderer.DrawImage(copy);
                }
            }
        };
    };
    // floor(249.6) = 249 is the first row that belongs to the lower copy; rows 0 to 248 belong to
    // the upper one.
    const int meeting = static_cast<int>(std::floor(kTop + kHeight));
    for (const bool direct : {true, false}) {
        SDL_Surface* both = DrawPassOneWay(copies(true, true), direct);
        SDL_Surface* upper = DrawPassOneWay(copies(true, false), direct);
        SDL_Surface* lower = DrawPassOneWay(copies(false, true), direct);
        EXPECT_EQ(DifferingInRows(both, upper, 0, meeting), 0) << (direct ? "direct" : "SDL");
        // At half alpha a row drawn by both copies would come out denser than with the lower one
        // alone, so an overlap at row 249 shows up as differing pixels.
        EXPECT_EQ(DifferingInRows(both, lower, meeting, meeting + static_cast<int>(kHeight)), 0)
            << (direct ? "direct" : "SDL") << ": the lower copy's first row is not drawn over";
        for (SDL_Surface* frame : {both, upper, lower}) {
            SDL_FreeSurface(frame);
        }
    }
}

} // namespace
} // namespace eng
