#pragma once

#include "engine/core/Math.h"

#include <SDL2/SDL.h>

namespace eng {

class FrameBackground;
class TextureCache;
struct PanelLayout;
struct Picture;

/// The renderer's drawing through SDL's own renderer: on a window, for what the direct drawing
/// into memory cannot give SDL's pixels for (turned or scaled pictures), and as the reference that
/// drawing is compared against. Paints the frame's background before its first draw.
class SdlDrawing {
public:
    /// Both must outlive the drawing (the renderer owns all three).
    SdlDrawing(TextureCache& cache, FrameBackground& background) : m_cache(cache), m_background(background) {}

    /// Fills `destination` (output px) with `color`.
    void FillRect(const SDL_FRect& destination, Color color);
    /// Draws `source` of `picture` over `destination`, in `tint`, turned `rotation` degrees
    /// counter-clockwise about its centre and mirrored by `flip` (`SDL_RendererFlip` bits).
    void DrawPicture(const Picture& picture, Color tint, const SDL_Rect& source, const SDL_FRect& destination,
                     float rotation, int flip);
    /// Draws the nine pieces of a sliced picture, in `tint`.
    void DrawPanel(const Picture& picture, Color tint, const PanelLayout& layout);
    /// Draws a whole text's picture, unscaled, over `destination`.
    void DrawText(const Picture& picture, Color color, const SDL_FRect& destination);

private:
    /// Copies `source` of the picture (its pixels) to `destination`, turned clockwise by `angle`
    /// and flipped, whether or not its texture holds all of the picture.
    void CopyPicture(const Picture& picture, SDL_Texture* texture, const SDL_Rect& source,
                     const SDL_FRect& destination, double angle, int flip);
    /// Copies what of `source` each of a tiled picture's tiles holds.
    void CopyTiles(const Picture& picture, SDL_Texture* texture, const SDL_Rect& source,
                   const SDL_FRect& destination, double angle, int flip);
    /// True when SDL's own renderer draws in software (in memory).
    bool DrawsInSoftware();

    TextureCache& m_cache;
    FrameBackground& m_background;
    bool m_softwareKnown = false;
    bool m_software = false;
};

} // namespace eng
