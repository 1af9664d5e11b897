#pragma once

#include "engine/core/Math.h"

namespace eng {

/// Fits the logical screen into an output of any size, keeping its aspect: the largest centred
/// picture that fits, with bars on the two other sides.
struct Letterbox {
    float scale = 1.0f; ///< output px per logical px
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    /// The fit for an output of `width` × `height` px.
    static Letterbox ForOutput(int width, int height);

    /// A logical point (y down) in output px.
    Vec2 ToOutput(Vec2 logical) const { return {offsetX + logical.x * scale, offsetY + logical.y * scale}; }
    /// An output point in logical px (y down); points on the bars fall outside 0…1080 × 0…1920.
    Vec2 ToLogical(Vec2 output) const { return {(output.x - offsetX) / scale, (output.y - offsetY) / scale}; }
};

} // namespace eng
