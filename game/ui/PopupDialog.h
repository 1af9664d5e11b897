#pragma once

#include "engine/core/Ref.h"
#include "framework/dialogs/Dialog.h"

#include <string>

namespace eng {
class UIImage;
}

namespace Torvik::Aeloria {

/// The coin reward popup: shows its message (the coins just gained), refreshes the menu's coin
/// count, plays the reward sound and closes itself after `timeDelay`.
class PopupDialog : public Veilbox::Dialog {
public:
    /// Seconds of game time between showing and closing.
    float timeDelay = 0.0f;
    /// The picture beside the message.
    eng::Ref<eng::UIImage> hud;

    /// Sets the delay, the picture (an art path; empty keeps the template's) and the message;
    /// a piece the template lacks is skipped.
    void Init(float delay, const std::string& hudImage, const std::string& messageText);
    void Show() override;
};

} // namespace Torvik::Aeloria
