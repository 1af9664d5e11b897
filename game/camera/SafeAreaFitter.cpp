/*
 * Divides the safe area's edges by the screen size to get anchor fractions: on a screen 1000 high,
 * an area from 50 to 950 gives 0.05 and 0.95.
 */
#include "game/camera/SafeAreaFitter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Torvik::Aeloria {

void SafeAreaFitter::Awake() {
    auto* rect = Owner().GetComponent<eng::RectTransform>();
    if (!rect) {
        return;
    }
    const eng::Rect area = eng::Screen::SafeArea();
    const float width = eng::Screen::Width();
    const float height = eng::Screen::Height();
    rect->anchorMin = {area.x / width, area.y / height};
    rect->anchorMax = {(area.x + area.width) / width, (area.y + area.height) / height};
}

} // namespace Torvik::Aeloria
