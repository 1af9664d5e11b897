/*
 * Lets the base button handle the click first, then asks the manager for the configured dialog.
 */
#include "framework/dialogs/OpenDialogBtn.h"

#include "framework/dialogs/DialogDB.h"

namespace Torvik::Veilbox {

void OpenDialogBtn::OnButtonClick() {
    BtnBase::OnButtonClick();
    if (DialogDB* manager = DialogDB::Ins()) {
        manager->Show(dialogType, dialogShow);
    }
}

} // namespace Torvik::Veilbox
