/*
 * Puts off painting a frame's background so that rows hidden by opaque pictures need not be
 * filled. Begin arms it; CoverOrPaint then either marks rows as covered or, at the first picture
 * that cannot stand in, calls Paint. Paint works once per Begin, and after it CoverOrPaint does
 * nothing.
 */
#include "engine/render/FrameBackground.h"

#include "engine/render/DrawColor.h"

#include <algorithm>

namespace eng {

void FrameBackground::Begin(SDL_Renderer* sdl, int outputWidth, int outputHeight, const SDL_FRect& screen,
                            Color color) {
    m_sdl = sdl;
    m_outputWidth = outputWidth;
    m_screen = screen;
    m_color = color;
    m_coveredRows.assign(static_cast<std::size_t>(std::max(0, outputHeight)), 0);
    m_anyRowCovered = false;
    m_pending = true;
}

void FrameBackground::CoverOrPaint(const PixelImage& image, const SDL_Rect& area,
                                   const SDL_Rect& canvasBounds) {
    if (!m_pending) {
        return;
    }
    // An opaque picture across the whole width hides the background in its rows; it can be drawn
    // before the background, which then paints only the rows left uncovered.
    const bool covers = !m_clip && image.runs->IsOpaque() && area.x <= 0 && area.x + area.w >= canvasBounds.w;
    if (!covers) {
        Paint();
        return;
    }
    const int height = static_cast<int>(m_coveredRows.size());
    // Rows outside the output are cut off, so a picture partly above or below it marks only what
    // it really covers.
    for (int row = std::max(0, area.y); row < std::min(height, area.y + area.h); ++row) {
        m_coveredRows[static_cast<std::size_t>(row)] = 1;
        m_anyRowCovered = true;
    }
}

void FrameBackground::Paint() {
    if (!m_pending) {
        return;
    }
    m_pending = false;
    // Both colours must replace what is there, whatever their alpha; blending is switched on again
    // for the drawing that follows.
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    // A clear would wipe out pictures already drawn, so it is used only while no row is covered.
    if (!m_anyRowCovered) {
        SetSdlDrawColor(m_sdl, Color::Black());
        SDL_RenderClear(m_sdl);
        SetSdlDrawColor(m_sdl, m_color);
        SDL_RenderFillRectF(m_sdl, &m_screen);
    } else {
        PaintUncoveredRows();
    }
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
}

void FrameBackground::PaintUncoveredRows() {
    const int height = static_cast<int>(m_coveredRows.size());
    for (int top = 0; top < height;) {
        if (m_coveredRows[static_cast<std::size_t>(top)]) {
            ++top;
            continue;
        }
        // Each band is a longest stretch of uncovered rows: with rows 100 to 299 of 800 covered,
        // the bands are 0 to 99 and 300 to 799.
        int bottom = top;
        while (bottom < height && !m_coveredRows[static_cast<std::size_t>(bottom)]) {
            ++bottom;
        }
        const SDL_Rect band{0, top, m_outputWidth, bottom - top};
        // m_screen reaches across all bands; the clip keeps its fill off the covered rows.
        SDL_RenderSetClipRect(m_sdl, &band);
        SetSdlDrawColor(m_sdl, Color::Black());
        SDL_RenderFillRect(m_sdl, &band);
        SetSdlDrawColor(m_sdl, m_color);
        SDL_RenderFillRectF(m_sdl, &m_screen);
        top = bottom;
    }
    SDL_RenderSetClipRect(m_sdl, m_clip ? &*m_clip : nullptr);
}

} // namespace eng
