/*
 * Checks the size SvgSize reads from a file against the size SDL_image rasterises that file at.
 * One test walks the SVG pictures below the art folder, where each must yield a size; the other
 * writes small documents over one temporary file. RasterisedSize is the reference in both. An
 * empty result is accepted only in the second test, for roots whose size is left to the rasteriser
 * and for a file that is gone.
 */
#include "engine/render/SvgSize.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace eng {
namespace {

namespace fs = std::filesystem;

/// The size SDL_image rasterises the picture at when no size is asked for.
std::optional<Vec2> RasterisedSize(const fs::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        return std::nullopt;
    }
    const Vec2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    return size;
}

TEST(SvgSize, EveryPictureOfTheGameReadsAsTheSizeItIsRasterisedAt) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(AELORIA_CONTENT_DIR) / "art")) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        ++pictures;
        const std::optional<Vec2> read = SvgSize(entry.path());
        // Asserted rather than expected, because the next check dereferences the optional.
        ASSERT_TRUE(read) << entry.path();
        EXPECT_EQ(*read, RasterisedSize(entry.path()).value_or(Vec2{})) << entry.path();
    }
    // Keeps the test from passing on a folder without pictures, where the loop would have compared
    // nothing.
    EXPECT_GT(pictures, 0);
}

TEST(SvgSize, SizesGivenAnotherWayAreLeftToTheRasteriser) {
    struct Case {
        const char* what;
        const char* root;
        std::optional<Vec2> size;
    };
    // Fractions round up: 40.7 by 30.2 must read as 41 by 31, where rounding to the nearest would
    // give a height of 30.
    const Case cases[] = {
        {"plain numbers", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)", Vec2{40, 30}},
        {"px and a fraction", R"(<svg width="40.7px" height="30.2px" viewBox="0 0 4 3">)", Vec2{41, 31}},
        {"another attribute ending in width first", R"(<svg stroke-width="3" width="12" height="8">)",
         Vec2{12, 8}},
        {"units", R"(<svg width="10mm" height="5mm">)", std::nullopt},
        {"percentages", R"(<svg width="100%" height="100%">)", std::nullopt},
        {"only a view box", R"(<svg viewBox="0 0 20 10">)", std::nullopt},
        {"no root element", R"(<html width="4" height="4">)", std::nullopt},
    };
    const fs::path file = fs::temp_directory_path() / "aeloria-svg-size.svg";
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // SvgSize opens it. Opening truncates, so nothing of the previous case remains.
        std::ofstream(file) << c.root << R"(<rect width="1" height="1"/></svg>)";
        const std::optional<Vec2> read = SvgSize(file);
        EXPECT_EQ(read, c.size) << c.what;
        if (read) {
            EXPECT_EQ(*read, RasterisedSize(file).value_or(Vec2{})) << c.what;
        }
    }
    fs::remove(file);
    EXPECT_FALSE(SvgSize(file)) << "a missing file";
}

} // namespace
} // namespace eng
