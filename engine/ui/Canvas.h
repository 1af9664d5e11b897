#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {

class Camera;

/// The root of a UI tree laid out on the logical screen (1080 × 1920 px). Every UI element under
/// it is drawn after the world's sprites; canvases are drawn and hit in this order: camera-space
/// canvases, then overlay canvases, each by `sortingOrder` (higher in front), then in creation
/// order. Inside a canvas, later elements of the hierarchy are in front.
class Canvas : public Component {
public:
    enum class RenderMode : std::uint8_t {
        ScreenSpaceOverlay, ///< over everything
        ScreenSpaceCamera,  ///< a UI layer belonging to a camera, behind the overlays
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    /// The camera of a camera-space canvas (the scene's main camera, set again after loads).
    Ref<Camera> worldCamera;
};

} // namespace eng
