#pragma once

#include "engine/render/BlendRule.h"
#include "engine/render/PixelRuns.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

/// A part of a picture with a texture of its own, in the picture's pixels: `area` is the part it
/// draws, `textureArea` what its texture holds, the area and a px around it (within the picture),
/// so that smooth scaling blends across the tiles' edges as across the whole picture.
struct PictureTile {
    SDL_Texture* texture = nullptr;
    SDL_Rect area{0, 0, 0, 0};
    SDL_Rect textureArea{0, 0, 0, 0};
};

/// A drawn picture as the texture cache holds it: valid until the end of the frame it was looked up
/// in (pictures not drawn for a while are released then).
struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    /// Unique for the cache's life: a picture made again after its release gets a new one, so
    /// copies made from it (tinted, composed) can never be mistaken for a newer picture's.
    std::uint64_t id = 0;
    /// Where its pixels show; worked out only when the renderer draws in memory, whose textures
    /// can then be read back (`SDL_LockTexture`) without a copy.
    PixelRuns runs;
    /// How SDL blends the picture as it was rasterised (its format decides), so that drawing it
    /// directly gives the same pixels.
    BlendRule rule = BlendRule::General;
    bool readable = false;
    /// The format the picture was rasterised in, and a texture in it made when SDL must turn the
    /// picture (a readable texture would blend differently there); owned by the cache.
    std::uint32_t rasterFormat = SDL_PIXELFORMAT_UNKNOWN;
    mutable SDL_Texture* turnableTexture = nullptr;
    /// True when the picture's clear parts were left out of the textures the graphics driver
    /// draws (a mostly clear backdrop layer is a full screen of pixels, most of them nothing): it
    /// is drawn from `tiles`, bands of its rows each cut to where pixels show (none when nothing
    /// shows), and `texture` is one clear pixel, which carries the tint.
    bool tiled = false;
    std::vector<PictureTile> tiles;
};

} // namespace eng
