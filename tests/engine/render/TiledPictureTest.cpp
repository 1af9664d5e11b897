// Large pictures drawn through SDL keep only the parts where pixels show in their textures; drawn,
// they must give the pixels the whole texture gives, however they are placed, flipped or turned.

#include "HeadlessScene.h"

#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace eng {
namespace {

using test::HeadlessScene;

/// A content folder with a 900 × 1600 picture, clear but for two shapes near its middle.
class TiledPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_root / "art");
        std::ofstream(m_root / "art" / "sparse.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="900" height="1600" viewBox="0 0 900 1600">)"
            << R"(<rect x="300" y="500" width="200" height="300" fill="#e04030"/>)"
            << R"(<circle cx="560" cy="900" r="90" fill="#30a0e0" fill-opacity="0.6"/></svg>)";
        std::ofstream(m_root / "art" / "empty.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="900" height="1600" viewBox="0 0 900 1600"/>)";
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    using Place = std::function<void(SpriteRenderer&)>;

    /// The frame with the picture placed by `place`, drawn through SDL from tiles or whole;
    /// with `thenPlace`, a second frame after it places the picture again.
    SDL_Surface* Draw(const Place& place, bool tile, const Place& thenPlace = {}) const {
        HeadlessScene scene(1080, 1920, m_root.string());
        scene.renderer->SetDirectPixelsEnabled(false);
        scene.textures->SetPictureTiling(tile);
        scene.camera->backgroundColor = Color::FromBytes(120, 190, 230);
        GameObject& object = scene.world.CreateObject("sparse");
        auto& sprite = object.AddComponent<SpriteRenderer>("art/sparse.svg");
        place(sprite);
        scene.world.RunFrame(1.0 / 60.0);
        if (thenPlace) {
            thenPlace(sprite);
            scene.world.RunFrame(1.0 / 60.0);
        }
        return SDL_DuplicateSurface(scene.surface->Pixels());
    }

    std::filesystem::path m_root =
        std::filesystem::temp_directory_path() / ("aeloria_tiles_" + std::to_string(::getpid()));
};

TEST_F(TiledPictureTest, KeepsOnlyWhereItsPixelsShow) {
    HeadlessScene scene(1080, 1920, m_root.string());
    scene.renderer->SetDirectPixelsEnabled(false);
    const Picture* sparse = scene.textures->Image(scene.surface->Sdl(), "art/sparse.svg", 900, 1600);
    ASSERT_NE(sparse, nullptr);
    ASSERT_TRUE(sparse->tiled);
    // Bands of 64 rows from the rectangle's top (row 500, in the band from 448) to the circle's
    // bottom (990, in the band up to 1024), each only as wide as what shows in it.
    ASSERT_EQ(sparse->tiles.size(), 9u);
    EXPECT_EQ(sparse->tiles.front().area.y, 448);
    EXPECT_EQ(sparse->tiles.back().area.y + sparse->tiles.back().area.h, 1024);
    EXPECT_NEAR(sparse->tiles.front().area.x, 300, 1);
    EXPECT_NEAR(sparse->tiles.front().area.w, 200, 1) << "only the rectangle shows there";
    EXPECT_NEAR(sparse->tiles.back().area.x, 493, 2) << "only the circle's bottom shows there";
    const Picture* empty = scene.textures->Image(scene.surface->Sdl(), "art/empty.svg", 900, 1600);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->tiled);
    EXPECT_TRUE(empty->tiles.empty()) << "nothing shows";
    const Picture* small = scene.textures->Image(scene.surface->Sdl(), "art/sparse.svg", 90, 160);
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(small->tiled) << "too small to be worth it";
}

TEST_F(TiledPictureTest, DrawsAsTheWholeTextureWouldPlacedFlippedTintedAndTurned) {
    struct Case {
        const char* name;
        Place place;
        Place thenPlace;
        /// SDL's software renderer flips a part of a texture through a copy that rounds its
        /// blend a level further than for the whole texture; where each px lands is the same.
        int tolerance = 1;
    };
    const Place atItsSize = [](SpriteRenderer& s) { s.SetSize({9.0f * 900 / 1080, 16.0f * 1600 / 1920}); };
    const Place movedByAFraction = [&](SpriteRenderer& s) {
        atItsSize(s);
        s.GetTransform().SetPosition({0.37f, -1.21f});
    };
    const Place flipped = [&](SpriteRenderer& s) {
        atItsSize(s);
        s.flipX = true;
        s.flipY = true;
    };
    const Place tinted = [&](SpriteRenderer& s) {
        atItsSize(s);
        s.color = Color(0.4f, 1.0f, 0.6f, 0.5f);
    };
    const Place turn = [](SpriteRenderer& s) { s.GetTransform().SetRotation(30.0f); };
    const Place turned = [&](SpriteRenderer& s) {
        atItsSize(s);
        turn(s);
    };
    const Case cases[] = {
        {"at its size", atItsSize, {}, 1},
        {"moved by a fraction", movedByAFraction, {}, 1},
        {"flipped both ways", flipped, {}, 2},
        {"tinted and faded", tinted, {}, 1},
        {"turned", turned, {}, 1},
        // Tiles cannot turn without seams: the picture is made again whole.
        {"turned after being drawn tiled", atItsSize, turn, 1},
    };
    for (const Case& c : cases) {
        SDL_Surface* tiled = Draw(c.place, true, c.thenPlace);
        SDL_Surface* whole = Draw(c.place, false, c.thenPlace);
        const test::FrameDifference difference = test::Compare(tiled, whole);
        EXPECT_LE(difference.largest, c.tolerance) << c.name << ": " << test::Describe(difference);
        SDL_FreeSurface(tiled);
        SDL_FreeSurface(whole);
    }
}

} // namespace
} // namespace eng
