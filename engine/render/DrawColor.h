#pragma once

#include "engine/core/Math.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

/// A colour channel as SDL's byte, rounded as SDL's own modulation expects.
inline Uint8 ColorByte(float channel) {
    return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f));
}

/// A tint as ARGB bytes.
inline std::uint32_t ColorArgb(Color color) {
    return std::uint32_t{ColorByte(color.a)} << 24 | std::uint32_t{ColorByte(color.r)} << 16 |
           std::uint32_t{ColorByte(color.g)} << 8 | ColorByte(color.b);
}

/// The ARGB bytes of white, which leaves a picture as it is.
inline constexpr std::uint32_t kUntintedArgb = 0xffffffff;

/// Sets the colour SDL fills and clears with.
inline void SetSdlDrawColor(SDL_Renderer* sdl, Color color) {
    SDL_SetRenderDrawColor(sdl, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b),
                           ColorByte(color.a));
}

/// Sets the tint SDL modulates a texture's pixels with.
inline void SetSdlTint(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
    SDL_SetTextureAlphaMod(texture, ColorByte(color.a));
}

/// The side of a raster in whole output px, at least one.
inline int RasterSide(float outputPx) {
    return std::max(1, static_cast<int>(std::lround(outputPx)));
}

/// The side SDL blits a picture at, its fractions dropped, at least one px.
inline int BlitSide(float outputPx) {
    return std::max(1, static_cast<int>(outputPx));
}

} // namespace eng
