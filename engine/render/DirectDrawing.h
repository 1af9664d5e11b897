#pragma once

#include "engine/core/Math.h"
#include "engine/render/BakedPictureCache.h"
#include "engine/render/PixelCanvas.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>

namespace eng {

class FrameBackground;
struct PanelLayout;
struct Picture;

/// The renderer's drawing straight into a surface in memory: pictures drawn unturned at their own
/// size and plain fills are written into its pixels, touching only those that show, with
/// colour-tinted pictures and nine-slice panels kept ready-made (a tint's alpha is folded into the
/// blend, so fading makes no copies). Each draw answers false where only SDL gives the pixels.
class DirectDrawing {
public:
    /// `background` must outlive the drawing (the renderer owns both).
    explicit DirectDrawing(FrameBackground& background) : m_background(background) {}

    /// Starts a frame into `pixels`; null, or pixels in another format than 32-bit ARGB, turn the
    /// drawing off for the frame.
    void Begin(SDL_Surface* pixels);
    bool IsOn() const { return m_canvas.has_value(); }
    /// Limits drawing to `clip` (output px) until it is cleared with null.
    void SetClip(const std::optional<SDL_Rect>& clip);

    /// Draws `source` of `picture`, mirrored by `flip` (`SDL_RendererFlip` bits), when that gives
    /// SDL's pixels (unscaled); false when SDL must draw it.
    bool DrawPicture(const Picture& picture, Color tint, int flip, SDL_Rect source,
                     const SDL_FRect& destination);
    /// Blends `color` over `destination` as SDL's blended fill does, at the whole px SDL would fill.
    bool FillRect(const SDL_FRect& destination, Color color);
    /// Draws the nine pieces of a sliced picture, composed once at their size; false when SDL must.
    bool DrawPanel(const Picture& picture, Color tint, const PanelLayout& layout);

    const BakedPictureCache& BakedPictures() const { return m_baked; }
    void EndFrame() { m_baked.EndFrame(); }
    /// Lets the copies go (before the pictures they were made from).
    void Clear() { m_baked.Clear(); }

private:
    /// The picture's pixels in `argb`'s colour (its alpha left for the blend to fold in), mirrored
    /// by `flip`, made once and kept (untouched ones are read in place); null when they cannot be
    /// read.
    std::optional<PixelImage> PreparedPixels(const Picture& picture, std::uint32_t argb, int flip);
    /// The panel composed at its final size, made once and kept; null when it cannot be made.
    const PixelImage* ComposedPanel(const Picture& picture, Color tint, const PanelLayout& layout,
                                    bool smooth);
    /// Blends the panel's pieces where the layout puts them.
    void BlendPanel(const PixelImage& panel, const Picture& picture, Color tint, const PanelLayout& layout,
                    bool smooth);
    /// What SDL has queued lands before what is written straight into the pixels.
    void FlushSdl();

    FrameBackground& m_background;
    std::optional<PixelCanvas> m_canvas;
    BakedPictureCache m_baked;
};

} // namespace eng
