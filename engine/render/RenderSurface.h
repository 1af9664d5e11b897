#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace eng {

/// Where the renderer draws: a window on the screen or a picture in memory.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;

    /// The SDL renderer that draws onto this surface; never null for a surface that was made.
    virtual SDL_Renderer* Sdl() const = 0;
    /// Size of the drawn picture in output px (a window's drawable size may exceed its size in
    /// screen coordinates on high-density displays).
    virtual void OutputSize(int& width, int& height) const = 0;
    /// Shows the finished frame. `keepCopy` keeps a copy of it for `SaveLastFrame` (a window's
    /// picture is gone once shown).
    virtual void Present(bool keepCopy) = 0;
    /// Writes the last frame presented to a PNG file. False, with the reason logged, when there
    /// is no frame yet or the file cannot be written.
    virtual bool SaveLastFrame(const std::string& pngPath) const = 0;
    /// The 32-bit ARGB picture the CPU draws into, when the renderer may also write its pixels
    /// directly (after flushing SDL's queued drawing); null for a window or a GPU.
    virtual SDL_Surface* MemoryPixels() const { return nullptr; }
};

} // namespace eng
