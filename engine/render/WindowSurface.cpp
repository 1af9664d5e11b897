/*
 * Opens an SDL window, draws to it through one renderer and can keep a copy of a frame for a later
 * PNG. Construction makes the window, then the renderer on it; a failure leaves the renderer null
 * and SDL's reason in `m_error`, and the methods check for that null. A screenshot takes two
 * steps: `Present(true)` copies the pixels, then `SaveLastFrame` writes that copy.
 */
#include "engine/render/WindowSurface.h"

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace eng {

WindowSurface::WindowSurface(const std::string& title, int width, int height) {
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        m_error = SDL_GetError();
        return;
    }
    MakeRenderer();
}

void WindowSurface::MakeRenderer() {
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) {
        // Some machines (virtual ones, old drivers) only have the software renderer.
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        m_error = SDL_GetError();
    }
}

bool WindowSurface::RemakeRenderer() {
    if (!m_window) {
        return false;
    }
    // SDL allows one renderer per window, so the old one must go before `MakeRenderer` asks for
    // another.
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
    }
    MakeRenderer();
    return m_renderer != nullptr;
}

WindowSurface::~WindowSurface() {
    if (m_lastFrame) {
        SDL_FreeSurface(m_lastFrame);
    }
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
}

// In pixels, not window units: on a high-DPI display an 800 by 600 window may give 1600 by 1200.
// Both are 0 without a renderer.
void WindowSurface::OutputSize(int& width, int& height) const {
    width = 0;
    height = 0;
    if (m_renderer) {
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
    }
}

void WindowSurface::Present(bool keepCopy) {
    if (!m_renderer) {
        return;
    }
    if (keepCopy) {
        int width = 0;
        int height = 0;
        OutputSize(width, height);
        // The copy is reused until the output size changes. Freeing null, as on the first kept
        // frame, does nothing.
        if (!m_lastFrame || m_lastFrame->w != width || m_lastFrame->h != height) {
            SDL_FreeSurface(m_lastFrame);
            m_lastFrame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        if (m_lastFrame) {
            // Read before presenting: afterwards the back buffer's contents are undefined.
            SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m_lastFrame->pixels,
                                 m_lastFrame->pitch);
        }
    }
    SDL_RenderPresent(m_renderer);
}

bool WindowSurface::SaveLastFrame(const std::string& pngPath) const {
    if (!m_lastFrame) {
        Log::Error("Screenshot " + pngPath + ": no frame was kept");
        return false;
    }
    if (const Check saved = PngFile::Save(m_lastFrame, pngPath); !saved) {
        Log::Error("Screenshot: cannot write " + saved.Message());
        return false;
    }
    return true;
}

} // namespace eng
