#pragma once

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

/// The main camera's background under one frame, painted once before anything is drawn over it.
/// Opaque pictures drawn straight into memory across the whole width may stand in for it: it then
/// paints only the rows that none of them covered.
class FrameBackground {
public:
    /// Starts a frame on `sdl`, whose output is `outputWidth` × `outputHeight` px, with `screen`
    /// (the letterboxed logical screen, output px) to be painted in `color` and black around it.
    void Begin(SDL_Renderer* sdl, int outputWidth, int outputHeight, const SDL_FRect& screen, Color color);
    /// The clip drawing is limited to, put back after painting bands of rows.
    void SetClip(const std::optional<SDL_Rect>& clip) { m_clip = clip; }

    /// The SDL renderer to draw with, the background painted first.
    SDL_Renderer* SdlToDraw() {
        Paint();
        return m_sdl;
    }
    /// The SDL renderer as it stands, for flushing what it has queued.
    SDL_Renderer* Sdl() const { return m_sdl; }
    /// Lets `image`, opaque and drawn over `area` of a canvas that may touch `canvasBounds`, stand
    /// in for the background under it, or paints the background first.
    void CoverOrPaint(const PixelImage& image, const SDL_Rect& area, const SDL_Rect& canvasBounds);
    /// Paints what no opaque picture has covered, unless it is painted already.
    void Paint();

private:
    void PaintUncoveredRows();

    SDL_Renderer* m_sdl = nullptr;
    int m_outputWidth = 0;
    SDL_FRect m_screen{};
    Color m_color = Color::Black();
    std::optional<SDL_Rect> m_clip;
    /// Rows of output px that opaque pictures have covered before the background was painted.
    std::vector<std::uint8_t> m_coveredRows;
    bool m_anyRowCovered = false;
    bool m_pending = false;
};

} // namespace eng
