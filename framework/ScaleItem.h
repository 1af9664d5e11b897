#pragma once

namespace Torvik {

/// How a snapping scroll view scales the item in front.
struct ScaleItem {
    bool enabled = false;
    float scaleNormal = 1.0f;
    float scaleTo = 1.2f;
    /// Seconds the change takes.
    float time = 0.3f;
};

} // namespace Torvik
