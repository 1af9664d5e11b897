/*
 * The chosen button's action, when set, runs first and the dialog closes after it.
 */
#include "game/ui/YesNoDialog.h"

namespace Torvik::Aeloria {

void YesNoDialog::OnYesClick() {
    if (onYesClick) {
        onYesClick();
    }
    Close();
}

void YesNoDialog::OnNoClick() {
    if (onNoClick) {
        onNoClick();
    }
    Close();
}

} // namespace Torvik::Aeloria
