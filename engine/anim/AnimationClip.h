#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

/// One animation: a sequence of pictures shown at a fixed rate, and optionally a colour that moves
/// from one value to another over the clip (a fade).
struct AnimationClip {
    std::string name;
    /// Picture paths (in the content folder), in the order they show.
    std::vector<std::string> frames;
    /// Frames per second.
    float frameRate = 12.0f;
    /// Starts again after the last frame; otherwise the last frame stays.
    bool loop = true;
    /// Colour at the start and at the end of the clip; unset leaves the colour alone.
    std::optional<Color> tintFrom;
    std::optional<Color> tintTo;
    /// Length in seconds for a clip without frames (a pure fade); ignored when it has frames.
    float duration = 0.0f;

    /// Length of one pass through the clip, seconds.
    float Length() const {
        return !frames.empty() && frameRate > 0.0f ? static_cast<float>(frames.size()) / frameRate : duration;
    }
};

} // namespace eng
