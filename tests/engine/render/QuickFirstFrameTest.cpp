// Where nothing was rasterised before, the first frame makes its large pictures at half size and
// the next frames make them again at their own size; drawn, a soft picture covers what the sharp
// one covers. With a disk cache, only the sharp pictures are kept there, written after the first
// frames.

#include "HeadlessScene.h"

#include "engine/render/PictureDiskCache.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace eng {
namespace {

using test::HeadlessScene;

/// A content folder with a screen-sized sky: a gradient from blue at the top to white at the foot.
class QuickFirstFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_root / "art");
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // scene reads it. The last piece needs the svg( delimiter: its url(#g)" holds the )" that
        // would end a plain raw string.
        std::ofstream(m_root / "art" / "sky.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">)"
            << R"(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2060e0"/>)"
            << R"(<stop offset="1" stop-color="#ffffff"/></linearGradient></defs>)"
            << R"svg(<rect width="1080" height="1920" fill="url(#g)"/></svg>)svg";
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // The process id keeps test processes running side by side out of each other's folders.
    std::filesystem::path m_root =
        std::filesystem::temp_directory_path() / ("aeloria_quick_" + std::to_string(::getpid()));
};

TEST_F(QuickFirstFrameTest, LargePicturesOfTheFirstFrameComeAtHalfSizeThenAtTheirOwn) {
    HeadlessScene scene(1080, 1920, m_root.string());
    scene.renderer->SetDirectPixelsEnabled(false);
    TextureCache& textures = *scene.textures;
    textures.SetQuickFirstFrame(true);
    SDL_Renderer* sdl = scene.surface->Sdl();
    // A missing picture counts as width 0, so it fails the comparison instead of being read
    // through null.
    const auto widthAt = [&](int width, int height) {
        const Picture* picture = textures.Image(sdl, "art/sky.svg", width, height);
        return picture ? picture->width : 0;
    };
    // No frame has ended yet, so this and the next request both belong to the first frame. 1080 ×
    // 1920 is about 2.07 million px and is halved to 540 × 960; the next, asked for at that very
    // size, is about 0.52 million.
    EXPECT_EQ(widthAt(1080, 1920), 540) << "large, in the first frame: half size";
    EXPECT_EQ(widthAt(540, 960), 540) << "below a million px: its own size";
    // Ends kSharpenFromFrame - 1 frames, the last count at which the picture is still soft; the
    // EndFrame after the loop is the one that brings the change.
    for (std::uint64_t frame = 1; frame < TextureCache::kSharpenFromFrame; ++frame) {
        textures.EndFrame();
        EXPECT_EQ(widthAt(1080, 1920), 540) << "still soft in frame " << frame;
    }
    textures.EndFrame();
    EXPECT_EQ(widthAt(1080, 1920), 1080) << "made again at its own size";
    // A height not asked for before makes this a new picture, not the one sharpened above.
    EXPECT_EQ(widthAt(1080, 2000), 1080) << "large, after the first frame: its own size";
}

TEST_F(QuickFirstFrameTest, IsOffByDefault) {
    HeadlessScene scene(1080, 1920, m_root.string());
    scene.renderer->SetDirectPixelsEnabled(false);
    const Picture* sharp = scene.textures->Image(scene.surface->Sdl(), "art/sky.svg", 1080, 1920);
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->width, 1080);
}

TEST_F(QuickFirstFrameTest, ASoftPictureIsDrawnWhereTheSharpOneIs) {
    HeadlessScene scene(1080, 1920, m_root.string());
    scene.renderer->SetDirectPixelsEnabled(false);
    scene.textures->SetQuickFirstFrame(true);
    // Red is nowhere in the sky, so any part a picture leaves uncovered stands out.
    scene.camera->backgroundColor = Color::FromBytes(255, 0, 0);
    GameObject& sky = scene.world.CreateObject("sky");
    sky.AddComponent<SpriteRenderer>("art/sky.svg");
    // Each frame is drawn into the scene's one surface, so a copy is taken to outlast the next.
    // The caller frees it.
    const auto frame = [&] {
        scene.world.RunFrame(1.0 / 60.0);
        return SDL_DuplicateSurface(scene.surface->Pixels());
    };
    SDL_Surface* soft = frame();
    const Picture* drawn = scene.textures->Image(scene.surface->Sdl(), "art/sky.svg", 1080, 1920);
    ASSERT_TRUE(drawn && drawn->width == 540) << "the first frame drew the sky soft";
    for (std::uint64_t later = 1; later <= TextureCache::kSharpenFromFrame; ++later) {
        SDL_FreeSurface(frame());
    }
    SDL_Surface* sharp = frame();
    // Two points lie close to opposite corners and one in the middle, where a soft picture placed
    // or scaled wrongly would differ. Four levels are allowed for the gradient being scaled up.
    for (const auto& [x, y] : {std::pair{2, 2}, {540, 960}, {1077, 1917}}) {
        const test::Rgb expected = test::PixelAt(sharp, x, y);
        EXPECT_TRUE(test::Near(test::PixelAt(soft, x, y), expected, 4))
            << "at " << x << "," << y << " the soft frame shows " << test::PixelAt(soft, x, y)[0] << ","
            << test::PixelAt(soft, x, y)[1] << "," << test::PixelAt(soft, x, y)[2];
    }
    // Without this, two frames that both missed the sky would agree with each other and pass.
    EXPECT_FALSE(test::Near(test::PixelAt(sharp, 1077, 1917), {255, 0, 0}, 40)) << "the sky covers the foot";
    SDL_FreeSurface(soft);
    SDL_FreeSurface(sharp);
}

// Counts whatever the folder holds. The error_code overloads make a folder that does not exist, or
// cannot be read, end the loop instead of throwing, so a cache that has written nothing counts as
// 0.
std::size_t EntriesIn(const std::filesystem::path& folder) {
    std::error_code error;
    std::size_t count = 0;
    for (std::filesystem::directory_iterator item(folder, error), end; !error && item != end;
         item.increment(error)) {
        ++count;
    }
    return count;
}

TEST_F(QuickFirstFrameTest, TheDiskCacheGetsOnlySharpPicturesAfterTheFirstFramesAndGivesThemBackSharp) {
    const std::filesystem::path folder = m_root / "cache";
    // Each scene gets its own cache object over the same folder, so what passes from one to the
    // next passes through the disk.
    const auto start = [&](HeadlessScene& scene) {
        scene.renderer->SetDirectPixelsEnabled(false);
        scene.textures->SetDiskCache(std::make_unique<PictureDiskCache>(folder));
        scene.textures->SetQuickFirstFrame(true);
    };
    {
        HeadlessScene scene(1080, 1920, m_root.string());
        start(scene);
        TextureCache& textures = *scene.textures;
        const auto widthAt = [&](int width, int height) {
            const Picture* picture = textures.Image(scene.surface->Sdl(), "art/sky.svg", width, height);
            return picture ? picture->width : 0;
        };
        ASSERT_EQ(widthAt(1080, 1920), 540);
        ASSERT_EQ(widthAt(540, 960), 540);
        ASSERT_EQ(widthAt(450, 800), 450);
        // Three pictures were made, but only those of width 540 and 450 made at the size asked for
        // are waiting.
        EXPECT_EQ(textures.PendingStores(), 2u) << "the soft picture is not kept";
        std::uint64_t frame = 0;
        // Stops one EndFrame short of kStoreFromFrame, so that the single call below is the first
        // that may write.
        for (; frame + 1 < TextureCache::kStoreFromFrame; ++frame) {
            textures.EndFrame();
        }
        EXPECT_EQ(EntriesIn(folder), 0u) << "the first frames do not wait for the disk";
        textures.EndFrame();
        EXPECT_EQ(EntriesIn(folder), 1u) << "one a frame";
        // The ++frame counts the EndFrame just made, so the loop stops when exactly
        // kSharpenFromFrame frames have ended. The second waiting picture is written on the way.
        for (++frame; frame < TextureCache::kSharpenFromFrame; ++frame) {
            textures.EndFrame();
        }
        EXPECT_EQ(EntriesIn(folder), 2u);
        EXPECT_EQ(widthAt(1080, 1920), 1080);
        EXPECT_EQ(textures.PendingStores(), 0u);
        EXPECT_EQ(EntriesIn(folder), 3u) << "a later frame's picture is written as it is made";
    }
    {
        HeadlessScene scene(1080, 1920, m_root.string());
        start(scene);
        // 270 × 480 is not in the folder yet, so it is made and left waiting, with no EndFrame to
        // write it before the scene goes.
        ASSERT_NE(scene.textures->Image(scene.surface->Sdl(), "art/sky.svg", 270, 480), nullptr);
        EXPECT_EQ(scene.textures->PendingStores(), 1u);
    }
    EXPECT_EQ(EntriesIn(folder), 4u) << "those still waiting are written as the cache goes";
    HeadlessScene next(1080, 1920, m_root.string());
    start(next);
    // Quick mode is on and no frame has ended, so a picture made here would be 540 wide; 1080
    // shows it came from the folder. Nothing waits afterwards, as it is there already.
    const Picture* again = next.textures->Image(next.surface->Sdl(), "art/sky.svg", 1080, 1920);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width, 1080) << "read back sharp in the next start's first frame";
    EXPECT_EQ(next.textures->PendingStores(), 0u);
}

} // namespace
} // namespace eng
