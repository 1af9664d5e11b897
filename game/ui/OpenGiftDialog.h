#pragma once

#include "framework/dialogs/Dialog.h"

namespace Torvik::Aeloria {

/// Offers a gift for watching a rewarded video. It stays open after the offer; the template's
/// buttons close it.
class OpenGiftDialog : public Veilbox::Dialog {
public:
    /// Asks the ads facade for a rewarded video (bound to the dialog's button).
    void OpenGift();
};

} // namespace Torvik::Aeloria
