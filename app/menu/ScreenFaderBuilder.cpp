#include "app/menu/ScreenFaderBuilder.h"

namespace Torvik::Aeloria {

// The fader arrives with the menu screens; until then scene changes happen without a fade.
void ScreenFaderBuilder::Build(eng::World&, AppContext&) {}

} // namespace Torvik::Aeloria
