#pragma once

#include "engine/render/RenderSurface.h"

#include <memory>

namespace eng {

/// A picture in memory drawn by SDL's software renderer: headless runs, tests and screenshots
/// work without any display.
class OffscreenSurface : public RenderSurface {
public:
    /// A surface of `width` × `height` px; check `IsValid` (SDL may refuse huge sizes).
    OffscreenSurface(int width, int height);
    ~OffscreenSurface() override;
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    bool IsValid() const { return m_renderer != nullptr; }

    SDL_Renderer* Sdl() const override { return m_renderer; }
    void OutputSize(int& width, int& height) const override;
    void Present(bool keepCopy) override;
    bool SaveLastFrame(const std::string& pngPath) const override;
    SDL_Surface* MemoryPixels() const override { return m_renderer ? m_surface : nullptr; }

    /// The picture itself (32-bit ARGB), for tests that sample pixels.
    SDL_Surface* Pixels() const { return m_surface; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_presented = false;
};

} // namespace eng
