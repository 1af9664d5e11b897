#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

namespace Torvik::Aeloria {

/// Fits a full-screen picture to the view when it wakes (see `FitSpriteToScreen`), unless
/// `isOverride` leaves that to a call of `Fit`.
class ScreenFitter : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> sp;
    bool resetScale = false;
    bool fitX = true;
    bool fitY = false;
    /// Added to the fitted scales.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    /// Do not fit on waking.
    bool isOverride = false;

    /// Fits `sp` with the fields above; nothing without a picture.
    void Fit();

protected:
    void Awake() override;
};

} // namespace Torvik::Aeloria
