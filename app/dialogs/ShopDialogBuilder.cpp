#include "app/dialogs/DialogTemplates.h"

namespace Torvik::Aeloria {

// These dialogs are still to be built; a kind without a template shows nothing.
eng::TemplatePtr ShopDialogBuilder::CharacterShop(AppContext&) {
    return nullptr;
}

} // namespace Torvik::Aeloria
