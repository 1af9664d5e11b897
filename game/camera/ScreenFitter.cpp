/*
 * Hands its fields to FitSpriteToScreen; for the fit on waking, the picture must be set before
 * Awake runs.
 */
#include "game/camera/ScreenFitter.h"

#include "engine/render/SpriteRenderer.h"
#include "game/camera/FitSpriteToScreen.h"

namespace Torvik::Aeloria {

void ScreenFitter::Awake() {
    if (!isOverride) {
        Fit();
    }
}

void ScreenFitter::Fit() {
    if (eng::SpriteRenderer* picture = sp.Get()) {
        FitSpriteToScreen(*picture, resetScale, fitX, fitY, offsetX, offsetY);
    }
}

} // namespace Torvik::Aeloria
