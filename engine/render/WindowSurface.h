#pragma once

#include "engine/render/RenderSurface.h"

#include <string>

namespace eng {

/// A resizable desktop window (or the phone's screen) with an accelerated renderer and vsync.
class WindowSurface : public RenderSurface {
public:
    /// Opens the window; check `IsValid`, and `Error()` for SDL's reason when it failed.
    WindowSurface(const std::string& title, int width, int height);
    ~WindowSurface() override;
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    bool IsValid() const { return m_renderer != nullptr; }
    const std::string& Error() const { return m_error; }
    SDL_Window* Window() const { return m_window; }

    /// Makes the renderer again on the same window, for a drawing context the system took away
    /// and gave back empty (a browser's lost WebGL context). Every texture of the old renderer
    /// must be released first. False, with `Error()`, when no renderer could be made.
    bool RemakeRenderer();

    SDL_Renderer* Sdl() const override { return m_renderer; }
    void OutputSize(int& width, int& height) const override;
    void Present(bool keepCopy) override;
    bool SaveLastFrame(const std::string& pngPath) const override;

private:
    /// An accelerated renderer with vsync, or a software one where that is all there is.
    void MakeRenderer();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_lastFrame = nullptr;
    std::string m_error;
};

} // namespace eng
