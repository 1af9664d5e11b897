/*
 * Holds the row blending functions to SDL's own results, byte for byte. A fixed sweep of source
 * and target pixels goes through SDL and through the scalar functions, and the scalar result then
 * serves as the measure for the vector paths, with AVX2 allowed and not allowed. Faded blends are
 * measured against a tinted copy instead, and fills against SDL's software renderer. The AVX2
 * switch is shared state, so each test turns it back on after use.
 */
#include "engine/render/PixelBlend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {
namespace {

/// Every alpha over a spread of source and target values, other channels varied.
struct BlendSweep {
    std::vector<std::uint32_t> source;
    std::vector<std::uint32_t> target;

    // Gives 256 alphas × 52 source values × 37 target values, 492,544 pixels in all. The noise
    // starts from a fixed number and wraps as unsigned arithmetic does, so each run sees the same
    // pixels.
    BlendSweep() {
        std::uint32_t noise = 12345;
        for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
            for (std::uint32_t s = 0; s < 256; s += 5) {
                for (std::uint32_t t = 0; t < 256; t += 7) {
                    noise = noise * 1103515245u + 12345u;
                    // Red climbs while blue falls, so one pixel tests both ends of the range:
                    // alpha 128 with s = 5 gives 0x80 for alpha, 0x05 for red and 0xFA for blue,
                    // with noise in green.
                    source.push_back(alpha << 24 | s << 16 | ((noise >> 8) & 0xff) << 8 | (255 - s));
                    target.push_back(((noise >> 16) & 0xff) << 24 | t << 16 | ((noise >> 24) & 0xff) << 8 |
                                     (255 - t));
                }
            }
        }
    }
};

/// SDL's blit of `source` (stored in `format`, modulated by `tint` when given) over `target`.
std::vector<std::uint32_t> BlendBySdl(const BlendSweep& sweep, Uint32 format, const SDL_Color* tint) {
    const int count = static_cast<int>(sweep.source.size());
    // The whole sweep is a single row of 4-byte pixels, which lets it be copied in and out as one
    // flat array.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, count, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    std::copy(sweep.source.begin(), sweep.source.end(), static_cast<std::uint32_t*>(from->pixels));
    // Conversion keeps the colours and only changes how they are stored, so the blit starts from
    // the same pixels in the layout the case asks for.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(from, format, 0);
    SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormat(0, count, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    std::copy(sweep.target.begin(), sweep.target.end(), static_cast<std::uint32_t*>(onto->pixels));
    // Blend mode and modulation belong to the source surface of a blit, so they are set here and
    // not on `onto`.
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
    if (tint) {
        SDL_SetSurfaceColorMod(converted, tint->r, tint->g, tint->b);
        SDL_SetSurfaceAlphaMod(converted, tint->a);
    }
    SDL_BlitSurface(converted, nullptr, onto, nullptr);
    const auto* pixels = static_cast<const std::uint32_t*>(onto->pixels);
    std::vector<std::uint32_t> result(pixels, pixels + count);
    SDL_FreeSurface(from);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(onto);
    return result;
}

// Counts whole pixels that differ in any bit. `expected` must be at least as long as `actual`.
int Misses(const std::vector<std::uint32_t>& actual, const std::vector<std::uint32_t>& expected) {
    int misses = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        misses += actual[i] != expected[i] ? 1 : 0;
    }
    return misses;
}

struct RuleCase {
    const char* name;
    BlendRule rule;
    // The layout SDL's copy of the source is stored in; the rows given to PixelBlend stay ARGB.
    Uint32 sourceFormat;
    bool tinted;
};

TEST(PixelBlend, EachRuleGivesSdlsBytesAndTheVectorPathTheScalarOnes) {
    const BlendSweep sweep;
    const SDL_Color tint{200, 255, 17, 128};
    const RuleCase cases[] = {
        {"another format", BlendRule::General, SDL_PIXELFORMAT_ABGR8888, false},
        {"the target's format", BlendRule::SameFormat, SDL_PIXELFORMAT_ARGB8888, false},
        {"modulated", BlendRule::Premultiplied, SDL_PIXELFORMAT_ABGR8888, true},
    };
    for (const RuleCase& rule : cases) {
        const int count = static_cast<int>(sweep.source.size());
        std::vector<std::uint32_t> source = sweep.source;
        if (rule.tinted) {
            // Tints in place, with the same row as input and output. The premultiplied rule takes
            // its source in the form this step leaves, whereas SDL applies the tint during its
            // blit.
            PixelBlend::TintRow(source.data(), source.data(), count, tint.r, tint.g, tint.b, tint.a);
        }
        std::vector<std::uint32_t> scalar = sweep.target;
        PixelBlend::BlendRowScalar(rule.rule, scalar.data(), source.data(), count);
        const std::vector<std::uint32_t> sdl =
            BlendBySdl(sweep, rule.sourceFormat, rule.tinted ? &tint : nullptr);
        EXPECT_EQ(Misses(scalar, sdl), 0) << rule.name << ": SDL's blend is the reference";
        for (const bool avx2 : {true, false}) {
            // Allowing AVX2 first and then forbidding it runs the same row through both vector
            // widths.
            PixelBlend::SetAvx2Allowed(avx2);
            std::vector<std::uint32_t> vector = sweep.target;
            PixelBlend::BlendRow(rule.rule, vector.data(), source.data(), count);
            EXPECT_EQ(Misses(vector, scalar), 0) << rule.name << (avx2 ? ", AVX2" : ", SSE2");
            // Odd lengths and offsets take the narrower paths and the scalar tail.
            for (const int length : {6, 7, 13}) {
                // The row starts one pixel in. With 8 pixels to an AVX2 register and 4 to an SSE2
                // one, 13 splits into 8 + 4 + 1, while 6 and 7 leave 2 and 3 after a group of
                // four. Each pixel depends only on its own source and target, so the full scalar
                // row still gives the expected values.
                std::vector<std::uint32_t> tail = sweep.target;
                PixelBlend::BlendRow(rule.rule, tail.data() + 1, source.data() + 1, length);
                EXPECT_TRUE(std::equal(tail.begin() + 1, tail.begin() + 1 + length, scalar.begin() + 1))
                    << rule.name << ", " << length << " px";
                // For a length of 6 the row covers indices 1 to 6, and index 7 must still hold the
                // target's pixel.
                EXPECT_EQ(tail[static_cast<std::size_t>(1 + length)],
                          sweep.target[static_cast<std::size_t>(1 + length)])
                    << rule.name << ": nothing past the row";
            }
        }
        PixelBlend::SetAvx2Allowed(true);
    }
}

TEST(PixelBlend, AFadedBlendGivesTheBytesOfACopyTintedWithThatAlpha) {
    const BlendSweep sweep;
    const int count = static_cast<int>(sweep.source.size());
    for (const int fade : {1, 77, 128, 254, 255}) {
        std::vector<std::uint32_t> copy = sweep.source;
        // White leaves the colours unscaled by the tint, so only the fade acts on the copy.
        PixelBlend::TintRow(copy.data(), copy.data(), count, 255, 255, 255, static_cast<std::uint8_t>(fade));
        std::vector<std::uint32_t> expected = sweep.target;
        PixelBlend::BlendRowScalar(BlendRule::Premultiplied, expected.data(), copy.data(), count);

        std::vector<std::uint32_t> scalar = sweep.target;
        PixelBlend::BlendRowFadedScalar(scalar.data(), sweep.source.data(), count,
                                        static_cast<std::uint8_t>(fade));
        EXPECT_EQ(Misses(scalar, expected), 0) << "fade " << fade;
        for (const bool avx2 : {true, false}) {
            PixelBlend::SetAvx2Allowed(avx2);
            std::vector<std::uint32_t> vector = sweep.target;
            // Starting at index 1 leaves 492,543 pixels, 7 more than a multiple of 8, so the end
            // of the row is exercised too. Index 0 must keep its value.
            PixelBlend::BlendRowFaded(vector.data() + 1, sweep.source.data() + 1, count - 1,
                                      static_cast<std::uint8_t>(fade));
            EXPECT_EQ(vector[0], sweep.target[0]);
            EXPECT_TRUE(std::equal(vector.begin() + 1, vector.end(), expected.begin() + 1))
                << "fade " << fade << (avx2 ? ", AVX2" : ", SSE2");
        }
        PixelBlend::SetAvx2Allowed(true);
    }
    std::vector<std::uint32_t> untouched = sweep.target;
    // A fade of 0 is checked apart from the others: the target itself is the expected result,
    // including its alpha.
    PixelBlend::BlendRowFaded(untouched.data(), sweep.source.data(), count, 0);
    EXPECT_EQ(untouched, sweep.target) << "faded out, nothing shows";
}

TEST(PixelBlend, AFillGivesTheBytesOfSdlsBlendedFill) {
    const BlendSweep sweep;
    constexpr int kSide = 64;
    // The first 4,096 target pixels of the sweep fill a 64 × 64 square. Its rows have no padding
    // at 4 bytes per pixel, so the flat copies below line up.
    const std::vector<std::uint32_t> target(sweep.target.begin(), sweep.target.begin() + kSide * kSide);
    for (const Uint8 alpha : {Uint8{0}, Uint8{1}, Uint8{90}, Uint8{128}, Uint8{254}, Uint8{255}}) {
        const SDL_Color colour{230, 17, 128, alpha};
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        std::copy(target.begin(), target.end(), static_cast<std::uint32_t*>(surface->pixels));
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(sdl, nullptr);
        // SDL may queue draw commands, so the flush makes sure the fill has reached the surface
        // before its pixels are read.
        SDL_RenderFlush(sdl);
        const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
        // The pixels are copied out before the surface that owns them is freed. The renderer goes
        // first because it draws into that surface.
        const std::vector<std::uint32_t> expected(pixels, pixels + kSide * kSide);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);

        std::vector<std::uint32_t> scalar = target;
        PixelBlend::FillRowScalar(scalar.data(), kSide * kSide, colour.r, colour.g, colour.b, colour.a);
        EXPECT_EQ(Misses(scalar, expected), 0) << "alpha " << int{alpha} << ": SDL's fill is the reference";
        for (const bool avx2 : {true, false}) {
            PixelBlend::SetAvx2Allowed(avx2);
            std::vector<std::uint32_t> vector = target;
            // Leaves out the first and last pixel as guards. The 4,094 between them are 511 groups
            // of 8 and 6 more, so the narrower steps at the end run as well.
            PixelBlend::FillRow(vector.data() + 1, kSide * kSide - 2, colour.r, colour.g, colour.b, colour.a);
            EXPECT_EQ(vector.front(), target.front());
            EXPECT_EQ(vector.back(), target.back()) << "nothing past the row";
            EXPECT_TRUE(std::equal(vector.begin() + 1, vector.end() - 1, expected.begin() + 1))
                << "alpha " << int{alpha} << (avx2 ? ", AVX2" : ", SSE2");
        }
        PixelBlend::SetAvx2Allowed(true);
    }
}

} // namespace
} // namespace eng
