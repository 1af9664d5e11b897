#pragma once

#include "game/ui/YesNoDialog.h"

namespace Torvik::Aeloria {

/// Asks for a store rating: yes remembers that the player rated and opens the store page.
class RateDialog : public YesNoDialog {
public:
    void Show() override { YesNoDialog::Show(); }
    /// The yes behaviour, then `isUserRated` is stored and the store page opens.
    void OnYesClick() override;
    void OnNoClick() override { YesNoDialog::OnNoClick(); }
};

} // namespace Torvik::Aeloria
