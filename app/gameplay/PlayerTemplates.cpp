#include "app/gameplay/PlayerTemplates.h"

namespace Torvik::Aeloria {

// The characters arrive with the gameplay work; without templates a run has no player.
std::map<std::string, eng::TemplatePtr> PlayerTemplates::Make(AppContext&) {
    return {};
}

} // namespace Torvik::Aeloria
