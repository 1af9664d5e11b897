/*
 * Holds the row blending routines to SDL's own software blit, byte for byte. A sweep of source and
 * target pixels is blended by the scalar path, by the general entry point and by SDL. The scalar
 * result is compared with SDL's and the other with the scalar one, so both are tied to the same
 * reference.
 */
#include "engine/render/PixelBlend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace eng {
namespace {

/// Every alpha over a spread of source and target values, other channels varied.
struct BlendSweep {
    // Entry i of one list is blended with entry i of the other, so both must stay equally long.
    std::vector<std::uint32_t> source;
    std::vector<std::uint32_t> target;

    BlendSweep() {
        // A fixed seed gives the same pixels on every run, so a failure can be repeated.
        std::uint32_t noise = 12345;
        // 256 alphas × 52 source values × 37 target values make 492,544 pairs.
        for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
            for (std::uint32_t s = 0; s < 256; s += 5) {
                for (std::uint32_t t = 0; t < 256; t += 7) {
                    // Unsigned arithmetic wraps by definition, which this generator relies on.
                    noise = noise * 1103515245u + 12345u;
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
    // All pixels go into a surface one row high, so the pitch never matters and plain copies in
    // and out are enough.
    const int count = static_cast<int>(sweep.source.size());
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, count, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    std::copy(sweep.source.begin(), sweep.source.end(), static_cast<std::uint32_t*>(from->pixels));
    // Reorders the channels to the wanted format but keeps their values, so SDL takes the blit
    // path for that format pair.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(from, format, 0);
    SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormat(0, count, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    std::copy(sweep.target.begin(), sweep.target.end(), static_cast<std::uint32_t*>(onto->pixels));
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

struct RuleCase {
    const char* name;
    BlendRule rule;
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
        // The tint is applied to our source beforehand, in place, whereas SDL gets the untouched
        // pixels and modulates them during its blit.
        if (rule.tinted) {
            PixelBlend::TintRow(source.data(), source.data(), count, tint.r, tint.g, tint.b, tint.a);
        }
        // Blending overwrites the target, so each path starts from a fresh copy.
        std::vector<std::uint32_t> scalar = sweep.target;
        PixelBlend::BlendRowScalar(rule.rule, scalar.data(), source.data(), count);
        std::vector<std::uint32_t> vector = sweep.target;
        PixelBlend::BlendRow(rule.rule, vector.data(), source.data(), count);
        // Odd lengths and offsets take the scalar tail.
        std::vector<std::uint32_t> tail = sweep.target;
        // Touches only pixels 1 to 6; pixel 7 is checked below to be unchanged.
        PixelBlend::BlendRow(rule.rule, tail.data() + 1, source.data() + 1, 6);
        const std::vector<std::uint32_t> sdl =
            BlendBySdl(sweep, rule.sourceFormat, rule.tinted ? &tint : nullptr);

        int scalarMisses = 0;
        int vectorMisses = 0;
        // Misses are counted instead of asserted one by one, so a broken rule gives one message
        // and not up to 492,544.
        for (int i = 0; i < count; ++i) {
            scalarMisses += scalar[static_cast<std::size_t>(i)] != sdl[static_cast<std::size_t>(i)] ? 1 : 0;
            vectorMisses +=
                vector[static_cast<std::size_t>(i)] != scalar[static_cast<std::size_t>(i)] ? 1 : 0;
        }
        EXPECT_EQ(scalarMisses, 0) << rule.name << ": SDL's blend is the reference";
        EXPECT_EQ(vectorMisses, 0) << rule.name;
        EXPECT_TRUE(std::equal(tail.begin() + 1, tail.begin() + 7, scalar.begin() + 1)) << rule.name;
        EXPECT_EQ(tail[7], sweep.target[7]) << rule.name << ": nothing past the row";
    }
}

} // namespace
} // namespace eng
