#include "app/dialogs/DialogTemplates.h"

namespace Torvik::Aeloria {

// These dialogs are still to be built; a kind without a template shows nothing.
eng::TemplatePtr QuestDialogBuilder::Quest(AppContext&) {
    return nullptr;
}

} // namespace Torvik::Aeloria
