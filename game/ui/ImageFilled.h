#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class UIImage;
}

namespace Torvik::Aeloria {

/// A bar that shows a share of a total through a filled UI image (the HUD's goal meter).
class ImageFilled : public eng::Component {
public:
    /// The picture drawn with a fill fraction; may be absent.
    eng::Ref<eng::UIImage> filledImg;

    /// Shows the bar filled to `curVal / totalVal` (1 minus that when `isReverse`), clamped to
    /// 0…1. Nothing changes when `totalVal` is not positive or the picture is missing.
    void UpdateValue(float curVal, float totalVal, bool isReverse);
    /// Shows or hides the bar's own object.
    void Show(bool isShow);
    /// The fill shown now, 0…1 (0 without a picture).
    float Fill() const;
};

} // namespace Torvik::Aeloria
