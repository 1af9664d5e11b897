/*
 * Checks that rasterised pictures survive a trip through a folder on disk and that unusable
 * entries are handled without harm. Each test stores a surface made from SVG text, then loads it
 * back by the same text and size, sometimes after altering the entry's file in between. The
 * fixture gives every test its own folder, records the warnings logged meanwhile and frees the
 * surfaces handed to it. Tests look at those warnings to tell a quiet miss from a damaged entry.
 */
#include "engine/render/PictureDiskCache.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// The rectangle leaves the picture's edges transparent, and the colour is seven characters long,
// so tests can swap in another one without changing the text's length.
const std::string kRedSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                               R"(<rect x="5" y="2" width="20" height="12" fill="#c03020"/></svg>)";

/// The picture as the texture cache rasterises it.
SDL_Surface* Rasterise(const std::string& svg, int width, int height) {
    // The stream reads the string's own memory without copying it, so `svg` has to outlive it. The
    // SVG loader leaves the stream open, hence the explicit close. The caller owns the surface.
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, width, height);
    SDL_RWclose(stream);
    return surface;
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) {
        return false;
    }
    for (int row = 0; row < a.h; ++row) {
        // Only the w * 4 bytes of real pixels are compared: the two pitches may differ, and bytes
        // that pad a row carry no meaning. This holds for formats of 4 bytes per pixel.
        if (std::memcmp(static_cast<const char*>(a.pixels) + row * a.pitch,
                        static_cast<const char*>(b.pixels) + row * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

class PictureDiskCacheTest : public testing::Test {
protected:
    PictureDiskCacheTest() {
        // Clears what an earlier run with the same process id may have left, so that each test
        // starts with nothing stored.
        fs::remove_all(folder);
        warningSink = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) {
                warnings.emplace_back(line);
            }
        });
    }
    ~PictureDiskCacheTest() override {
        // The sink captures `this`, so it has to be removed before the fixture's members are
        // destroyed.
        Log::RemoveSink(warningSink);
        fs::remove_all(folder);
    }
    /// Rasterises and stores the picture; returns the surface (freed by the fixture).
    SDL_Surface* StoreRasterised(const PictureDiskCache& cache, const std::string& svg, int width,
                                 int height) {
        SDL_Surface* surface = Keep(Rasterise(svg, width, height));
        cache.Store(svg, width, height, *surface);
        return surface;
    }
    // Takes ownership until the fixture is destroyed and returns the same pointer. Null is
    // accepted, since an empty unique_ptr never calls its deleter, so the result of a failed load
    // can be passed straight in.
    SDL_Surface* Keep(SDL_Surface* surface) {
        kept.emplace_back(surface, &SDL_FreeSurface);
        return surface;
    }
    // Meant for a folder that holds one entry: with several, the last one listed is returned, and
    // with none the path is empty. The folder itself must exist, or the iterator throws.
    fs::path OnlyEntry() const {
        fs::path found;
        for (const auto& item : fs::directory_iterator(folder)) {
            found = item.path();
        }
        return found;
    }

    // The test's name and the process id keep tests that run at the same time out of each other's
    // folders.
    const fs::path folder =
        fs::temp_directory_path() /
        ("aeloria_pictures_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(::getpid()));
    std::vector<std::string> warnings;
    int warningSink = 0;
    std::vector<std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> kept;
};

TEST_F(PictureDiskCacheTest, AStoredPictureComesBackPixelForPixelAtItsSizeOnly) {
    const PictureDiskCache cache(folder);
    EXPECT_EQ(cache.Load(kRedSquare, 80, 40), nullptr) << "nothing stored yet";
    const SDL_Surface* rasterised = StoreRasterised(cache, kRedSquare, 80, 40);

    SDL_Surface* loaded = Keep(cache.Load(kRedSquare, 80, 40));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(SamePixels(*loaded, *rasterised));
    EXPECT_EQ(cache.Load(kRedSquare, 81, 40), nullptr) << "another size is another picture";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PictureDiskCacheTest, AnEntryIsReadStraightIntoGivenPixelsAsArgbWithItsRasterFormat) {
    const PictureDiskCache cache(folder);
    const SDL_Surface* rasterised = StoreRasterised(cache, kRedSquare, 80, 40);
    // SDL's conversion takes a non-const pointer, hence the cast. The result is the reference for
    // the ARGB pixels that LoadInto should write.
    SDL_Surface* argb =
        Keep(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(rasterised), SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface* target = Keep(SDL_CreateRGBSurfaceWithFormat(0, 80, 40, 32, SDL_PIXELFORMAT_ARGB8888));

    // The callback receives the entry's size, reports the pitch of its memory and returns where
    // the pixels go; returning null declines the entry.
    const auto raster = cache.LoadInto(kRedSquare, 80, 40, [&](int width, int height, int& pitch) -> void* {
        EXPECT_EQ(width, 80);
        EXPECT_EQ(height, 40);
        pitch = target->pitch;
        return target->pixels;
    });
    ASSERT_TRUE(raster.has_value());
    // The returned format is the one the picture was rasterised in, not the ARGB of the pixels
    // just written.
    EXPECT_EQ(*raster, rasterised->format->format);
    EXPECT_TRUE(SamePixels(*target, *argb));

    // A target that gives the entry up leaves it for the next start, without a warning.
    EXPECT_FALSE(cache.LoadInto(kRedSquare, 80, 40, [](int, int, int&) -> void* { return nullptr; }));
    EXPECT_NE(Keep(cache.Load(kRedSquare, 80, 40)), nullptr);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PictureDiskCacheTest, AnEntryOfAnotherVersionMissesQuietlyAndIsRemoved) {
    const PictureDiskCache cache(folder);
    StoreRasterised(cache, kRedSquare, 80, 40);
    const fs::path entry = OnlyEntry();
    {
        // The inner scope closes the file, so the changed fourth byte is on disk before the cache
        // reads the entry.
        std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(3);
        file.put('1');
    }
    EXPECT_EQ(cache.Load(kRedSquare, 80, 40), nullptr);
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(fs::exists(entry));
}

TEST_F(PictureDiskCacheTest, AChangedFileMisses) {
    const PictureDiskCache cache(folder);
    StoreRasterised(cache, kRedSquare, 80, 40);
    std::string changed = kRedSquare;
    // One digit of the colour changes and the length stays the same, so only a look at the content
    // can tell the two texts apart.
    changed.replace(changed.find("#c03020"), 7, "#c03021");
    EXPECT_EQ(cache.Load(changed, 80, 40), nullptr);
}

// A damaged entry is ignored with a warning and removed, so the picture is rasterised again.
TEST_F(PictureDiskCacheTest, ADamagedEntryIsIgnoredWithAWarningAndRemoved) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path&);
    };
    const Case cases[] = {
        {"cut short", [](const fs::path& entry) { fs::resize_file(entry, fs::file_size(entry) / 2); }},
        {"a pixel changed",
         [](const fs::path& entry) {
             std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
             // Five bytes from the end lies among the last pixels, which the rectangle does not
             // reach. They are transparent and zero, so 0x7f is sure to be a change, while the
             // file's size stays right.
             file.seekp(static_cast<std::streamoff>(fs::file_size(entry) - 5));
             file.put('\x7f');
         }},
        {"empty", [](const fs::path& entry) { fs::resize_file(entry, 0); }},
        {"cut inside its header", [](const fs::path& entry) { fs::resize_file(entry, 10); }},
        {"a byte too many", [](const fs::path& entry) { fs::resize_file(entry, fs::file_size(entry) + 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts its own warning. The entry of the case before has been removed by its
        // failed load, which leaves OnlyEntry a single file to find.
        warnings.clear();
        const PictureDiskCache cache(folder);
        StoreRasterised(cache, kRedSquare, 80, 40);
        const fs::path entry = OnlyEntry();
        c.damage(entry);
        EXPECT_EQ(cache.Load(kRedSquare, 80, 40), nullptr);
        // An assertion that stops the test, because the next line reads the first warning.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("damaged"), std::string::npos) << warnings[0];
        EXPECT_FALSE(fs::exists(entry));
    }
}

TEST_F(PictureDiskCacheTest, TheOldestEntriesGoOnceTheBoundIsPassed) {
    // Each entry of 40 × 20 px is 3,232 bytes: room for two, not three.
    const PictureDiskCache cache(folder, 7000);
    std::vector<std::string> pictures;
    for (const char* colour : {"#100000", "#200000", "#300000"}) {
        std::string svg = kRedSquare;
        svg.replace(svg.find("#c03020"), 7, colour);
        pictures.push_back(svg);
        StoreRasterised(cache, svg, 40, 20);
        SDL_Delay(15); // distinct write times, so that the oldest is known
    }
    // Two entries take 6,464 bytes and three would take 9,696. The sum is taken before any load,
    // so it shows that storing alone keeps the folder within its bound.
    std::uintmax_t total = 0;
    for (const auto& item : fs::directory_iterator(folder)) {
        total += item.file_size();
    }
    EXPECT_LE(total, 7000u);
    EXPECT_EQ(Keep(cache.Load(pictures[0], 40, 20)), nullptr) << "the oldest went";
    EXPECT_NE(Keep(cache.Load(pictures[2], 40, 20)), nullptr) << "the newest stays";
}

} // namespace
} // namespace eng::test
