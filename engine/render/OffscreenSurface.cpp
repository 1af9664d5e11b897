/*
 * Renders frames into an ARGB surface in memory through a software renderer bound to it. If either
 * cannot be made, the constructor logs it and m_renderer stays null, which IsValid reports.
 * Present must have run before SaveLastFrame will write a picture.
 */
#include "engine/render/OffscreenSurface.h"

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace eng {

OffscreenSurface::OffscreenSurface(int width, int height) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) {
        Log::Error(std::string("Renderer: cannot make an off-screen picture: ") + SDL_GetError());
        return;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        Log::Error(std::string("Renderer: no software renderer: ") + SDL_GetError());
    }
}

OffscreenSurface::~OffscreenSurface() {
    // The renderer draws into the surface, so it goes first.
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_surface) {
        SDL_FreeSurface(m_surface);
    }
}

void OffscreenSurface::OutputSize(int& width, int& height) const {
    // Without a surface the size is 0 × 0.
    width = m_surface ? m_surface->w : 0;
    height = m_surface ? m_surface->h : 0;
}

void OffscreenSurface::Present(bool keepCopy) {
    (void)keepCopy; // the surface itself is the copy
    if (m_renderer) {
        // SDL may hold draw calls in a queue; presenting carries them out, so the surface then has
        // the whole frame.
        SDL_RenderPresent(m_renderer);
        m_presented = true;
    }
}

bool OffscreenSurface::SaveLastFrame(const std::string& pngPath) const {
    if (!m_presented) {
        Log::Error("Screenshot " + pngPath + ": no frame has been drawn");
        return false;
    }
    if (const Check saved = PngFile::Save(m_surface, pngPath); !saved) {
        Log::Error("Screenshot: cannot write " + saved.Message());
        return false;
    }
    return true;
}

} // namespace eng
