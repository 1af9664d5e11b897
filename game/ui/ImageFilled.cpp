/*
 * Turns a value and its total into the fill fraction of a UI image, showing the bar as it does so.
 */
#include "game/ui/ImageFilled.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"

namespace Torvik::Aeloria {

void ImageFilled::UpdateValue(float curVal, float totalVal, bool isReverse) {
    eng::UIImage* image = filledImg.Get();
    // Written as a negated test so that a NaN total is refused as well.
    if (!(totalVal > 0.0f) || !image) {
        return;
    }
    Show(true);
    const float ratio = curVal / totalVal;
    image->SetFillAmount(isReverse ? 1.0f - ratio : ratio);
}

void ImageFilled::Show(bool isShow) {
    Owner().SetActive(isShow);
}

float ImageFilled::Fill() const {
    const eng::UIImage* image = filledImg.Get();
    return image ? image->FillAmount() : 0.0f;
}

} // namespace Torvik::Aeloria
