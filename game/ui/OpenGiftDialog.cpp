/*
 * Forwards the gift request to the ads controller, or does nothing without one.
 */
#include "game/ui/OpenGiftDialog.h"

#include "framework/config/AdsController.h"

namespace Torvik::Aeloria {

void OpenGiftDialog::OpenGift() {
    if (AdsController* ads = AdsController::Ins()) {
        ads->ShowRewardedVideo();
    }
}

} // namespace Torvik::Aeloria
