#pragma once

#include "engine/core/Result.h"

#include <SDL2/SDL.h>

#include <string>

namespace eng {

/// Screenshots as PNG files. The picture is encoded in memory and written through `OutputFile`,
/// so that a screenshot onto a pipe nobody reads, a reader that stops or a full disk fails with
/// a reason instead of hanging the game or going unnoticed.
class PngFile {
public:
    /// Encodes `picture` and writes it to `path`; refused with the reason, naming the path.
    [[nodiscard]] static Check Save(SDL_Surface* picture, const std::string& path);
};

} // namespace eng
