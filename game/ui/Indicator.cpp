/*
 * Swaps one image between two pictures to mark whether its page is active.
 */
#include "game/ui/Indicator.h"

#include "engine/ui/UIImage.h"

namespace Torvik::Aeloria {

void Indicator::UpdateUI(bool active) {
    if (eng::UIImage* image = imgCmp.Get()) {
        image->SetImage(active ? activeSp : deactiveSp);
    }
}

} // namespace Torvik::Aeloria
