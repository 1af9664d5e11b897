#pragma once

#include "engine/render/PixelImage.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>

namespace eng {

/// Draws pictures straight into a 32-bit ARGB picture in memory, touching only the pixels that
/// show: fully transparent stretches are skipped, opaque ones copied, only the rest blended. Gives
/// the same pixels as SDL's unscaled, unturned blit of the same picture.
class PixelCanvas {
public:
    /// Draws into `target`, which must be 32-bit ARGB and outlive the canvas's use.
    explicit PixelCanvas(SDL_Surface* target) : m_target(target) {}

    /// Limits drawing to `clip` (output px) until it is cleared with null.
    void SetClip(const std::optional<SDL_Rect>& clip) { m_clip = clip; }
    /// Draws the part `source` of `image` with its top-left corner at `x`, `y` (output px),
    /// blending by `rule`; a `fade` below 255 multiplies every alpha by it over 255 first and
    /// blends premultiplied, as a copy tinted with that alpha would be.
    void Draw(const PixelImage& image, const SDL_Rect& source, int x, int y, BlendRule rule,
              std::uint8_t fade = 255);
    /// Blends `argb` over `area` (output px) as SDL's blended fill does.
    void Fill(const SDL_Rect& area, std::uint32_t argb);
    /// The area drawing may touch: the target, within the clip.
    SDL_Rect Bounds() const;

private:
    std::uint32_t* Row(int y) const;

    SDL_Surface* m_target;
    std::optional<SDL_Rect> m_clip;
};

} // namespace eng
