/*
 * Collects the active children that have a RectTransform, in child order, and spaces them evenly
 * around the centre, changing only their x.
 */
#include "game/ui/ButtonRow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Torvik::Aeloria {

void ButtonRow::Arrange() {
    std::vector<eng::RectTransform*> shown;
    for (const eng::Transform* child : GetTransform().Children()) {
        eng::RectTransform* rect = child->Owner().GetComponent<eng::RectTransform>();
        if (rect && child->Owner().ActiveSelf()) {
            shown.push_back(rect);
        }
    }
    // Three children 200 apart start at -200 and end at 200. The empty case is handled first
    // because size() - 1 would wrap around.
    const float first = -0.5f * spacing * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
    for (std::size_t index = 0; index < shown.size(); ++index) {
        shown[index]->anchoredPosition.x = first + spacing * static_cast<float>(index);
    }
}

} // namespace Torvik::Aeloria
