#include "engine/render/FontStack.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/HeadlessScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace eng {
namespace {

using test::HeadlessScene;

/// The Japanese font cut from the test table (tests/content/lang/ja.json).
const std::string kJapaneseFont = std::string(AELORIA_TEST_FONTS) + "/ja.otf";

/// A text picture's coverage, row by row, and its size.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    bool operator==(const Coverage&) const = default;
    int At(int x, int y) const { return alpha[static_cast<std::size_t>(y * width + x)]; }
    /// The lowest row with ink in columns [left, right); -1 when there is none.
    int LowestInk(int left, int right) const {
        for (int y = height - 1; y >= 0; --y) {
            for (int x = left; x < right; ++x) {
                if (At(x, y) > 128) {
                    return y;
                }
            }
        }
        return -1;
    }
    long Ink() const {
        return std::count_if(alpha.begin(), alpha.end(), [](std::uint8_t a) { return a > 128; });
    }
};

/// The coverage of a picture the software renderer can read.
Coverage CoverageOf(const Picture& picture) {
    Coverage coverage{picture.width, picture.height, {}};
    void* pixels = nullptr;
    int pitch = 0;
    if (!picture.readable || SDL_LockTexture(picture.texture, nullptr, &pixels, &pitch) != 0) {
        ADD_FAILURE() << "the text picture cannot be read";
        return coverage;
    }
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < picture.width; ++x) {
            coverage.alpha.push_back(static_cast<std::uint8_t>(row[x] >> 24));
        }
    }
    SDL_UnlockTexture(picture.texture);
    return coverage;
}

/// Skips a test of the language fonts in a build made without them.
#define SKIP_WITHOUT_LANGUAGE_FONTS()                                                                        \
    if (!AELORIA_CJK_FONTS_BUILT) {                                                                          \
        GTEST_SKIP() << "built without the language fonts (AELORIA_CJK_FONTS=OFF)";                          \
    }

class FallbackFonts : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_LANGUAGE_FONTS(); }
    Coverage Draw(const std::string& text, int wrap = 0, TextWrapAlign align = TextWrapAlign::Center) {
        const Picture* picture = scene.textures->Text(scene.surface->Sdl(), "", 40, text, wrap, align);
        if (!picture) {
            ADD_FAILURE() << "no picture of \"" << text << "\"";
            return {};
        }
        return CoverageOf(*picture);
    }

    HeadlessScene scene{108, 192};
};

TEST_F(FallbackFonts, LeaveTheTextsTheGameFontCoversAsTheyWere) {
    const std::vector<std::pair<std::string, int>> texts{
        {"Score 10", 0}, {"Tilt your phone to steer", 200}, {"Two\nlines", 0}, {"Ünïcödé Ωμέγα", 0}};
    std::vector<Coverage> before;
    for (const auto& [text, wrap] : texts) {
        before.push_back(Draw(text, wrap));
    }
    ASSERT_TRUE(scene.textures->AddFallbackFont(kJapaneseFont));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(Draw(texts[i].first, texts[i].second), before[i]) << texts[i].first;
    }
}

TEST_F(FallbackFonts, DrawTheCharactersTheGameFontLacksAndDrawAgainWhenOneIsAdded) {
    const Picture* boxes =
        scene.textures->Text(scene.surface->Sdl(), "", 40, "設定", 0, TextWrapAlign::Center);
    ASSERT_TRUE(boxes);
    const std::uint64_t boxesId = boxes->id;
    const Coverage withoutFallback = CoverageOf(*boxes);
    ASSERT_TRUE(scene.textures->AddFallbackFont(kJapaneseFont));
    const Picture* drawn =
        scene.textures->Text(scene.surface->Sdl(), "", 40, "設定", 0, TextWrapAlign::Center);
    ASSERT_TRUE(drawn);
    EXPECT_NE(drawn->id, boxesId);
    const Coverage withFallback = CoverageOf(*drawn);
    EXPECT_NE(withFallback, withoutFallback);
    // Two full characters of many strokes, drawn a little smaller to the game font's line height:
    // they carry ink of their own, not a trace of the boxes.
    EXPECT_GT(withFallback.Ink(), withoutFallback.Ink() / 2);
}

TEST_F(FallbackFonts, SetEveryRunOnOneBaseline) {
    ASSERT_TRUE(scene.textures->AddFallbackFont(kJapaneseFont));
    TTF_Font* game = scene.textures->Font("", 40);
    TTF_Font* atSize = scene.textures->Font(kJapaneseFont, 40);
    ASSERT_TRUE(game && atSize);
    // The stack draws the taller font at the game font's line height.
    TTF_Font* japanese = scene.textures->Font(kJapaneseFont, 40 * TTF_FontHeight(game) / TTF_FontHeight(atSize));
    ASSERT_TRUE(japanese);
    const Coverage alone = Draw("H");
    const Coverage mixed = Draw("H設", 0, TextWrapAlign::Left);
    int width = 0;
    TTF_SizeUTF8(game, "H", &width, nullptr);
    // The taller font's ascent puts the baseline lower; "H" stands on it all the same.
    const int lower = std::max(TTF_FontAscent(game), TTF_FontAscent(japanese)) - TTF_FontAscent(game);
    EXPECT_EQ(mixed.LowestInk(0, width), alone.LowestInk(0, alone.width) + lower);
    EXPECT_GT(mixed.LowestInk(width, mixed.width), 0);
}

TEST_F(FallbackFonts, WrapLinesByTheWidthsOfTheFontsThatDrawThem) {
    ASSERT_TRUE(scene.textures->AddFallbackFont(kJapaneseFont));
    TTF_Font* japanese = scene.textures->Font(kJapaneseFont, 40);
    const FontStack stack({scene.textures->Font("", 40), japanese});
    const std::string text = "スマホを傾けて左右に動かそう。";
    const int wrap = stack.Width("スマホを傾け") + 1;
    const Coverage wrapped = Draw(text, wrap);
    EXPECT_LE(wrapped.width, wrap);
    // Fifteen characters of about the same width, six to a line: three lines.
    const int skip = std::max(TTF_FontLineSkip(scene.textures->Font("", 40)),
                              TTF_FontAscent(japanese) - TTF_FontDescent(japanese));
    EXPECT_GT(wrapped.height, 2 * skip);
    EXPECT_LE(wrapped.height, 3 * skip);
}

TEST(FontCoverage, NamesTheCharactersNoLoadedFontHas) {
    SKIP_WITHOUT_LANGUAGE_FONTS();
    TextureCache cache;
    EXPECT_EQ(cache.MissingCharacters("Play, 3 stars!\n"), U"");
    EXPECT_EQ(cache.MissingCharacters("設定 and 設定"), U"設定");
    ASSERT_TRUE(cache.AddFallbackFont(kJapaneseFont));
    EXPECT_EQ(cache.FallbackFonts().size(), 1u);
    EXPECT_TRUE(cache.AddFallbackFont(kJapaneseFont));
    EXPECT_EQ(cache.FallbackFonts().size(), 1u);
    EXPECT_EQ(cache.MissingCharacters("設定: Level 3"), U"");
    // Characters outside the Japanese table's texts are not in its font.
    EXPECT_EQ(cache.MissingCharacters("設定鬱、鬱"), U"鬱");
    EXPECT_EQ(cache.MissingCharacters("한국어 설정"), U"설정");
    cache.ClearFallbackFonts();
    EXPECT_EQ(cache.MissingCharacters("設定"), U"設定");
}

TEST(FontCoverage, RefusesAFontItCannotRead) {
    TextureCache cache;
    EXPECT_FALSE(cache.AddFallbackFont(std::string(AELORIA_TEST_FONTS) + "/no-such-font.otf"));
    EXPECT_FALSE(cache.AddFallbackFont(std::string(AELORIA_TEST_TABLES) + "/lang/ja.json"));
    EXPECT_TRUE(cache.FallbackFonts().empty());
    EXPECT_EQ(cache.MissingCharacters("ab", "no-such-font.ttf"), U"ab");
}

} // namespace
} // namespace eng
