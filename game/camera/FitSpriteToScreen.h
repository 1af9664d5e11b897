#pragma once

namespace eng {
class SpriteRenderer;
}

namespace Torvik::Aeloria {

/// Scales a picture to the main camera's view: with `fitX` to the view's width, with `fitY` to its
/// height (each plus its offset, added to the scale). With both, the height fit follows the width
/// fit, so `offsetX` counts twice. `resetScale` starts from scale 1. Nothing without a camera or
/// for a picture of no size.
void FitSpriteToScreen(eng::SpriteRenderer& sp, bool resetScale, bool fitX, bool fitY, float offsetX,
                       float offsetY);

} // namespace Torvik::Aeloria
