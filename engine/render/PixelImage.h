#pragma once

#include "engine/render/BlendRule.h"
#include "engine/render/PixelRuns.h"

#include <cstdint>

namespace eng {

/// A borrowed view of a picture's 32-bit ARGB pixels and of where they show.
struct PixelImage {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0; ///< pixels from one row to the next
    int width = 0;
    int height = 0;
    const PixelRuns* runs = nullptr;
    BlendRule rule = BlendRule::General;

    const std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
};

} // namespace eng
