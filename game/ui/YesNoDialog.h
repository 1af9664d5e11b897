#pragma once

#include "framework/dialogs/Dialog.h"

#include <functional>

namespace Torvik::Aeloria {

/// A dialog with a yes and a no button: each runs its action (when set) and closes the dialog.
class YesNoDialog : public Veilbox::Dialog {
public:
    std::function<void()> onYesClick; ///< run on yes; may be empty
    std::function<void()> onNoClick;  ///< run on no; may be empty

    /// Bound to the yes button.
    virtual void OnYesClick();
    /// Bound to the no button.
    virtual void OnNoClick();
};

} // namespace Torvik::Aeloria
