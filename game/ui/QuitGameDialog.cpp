/*
 * Points the two answers of a yes/no dialog at quitting the application and at closing.
 */
#include "game/ui/QuitGameDialog.h"

#include "engine/core/World.h"

namespace Torvik::Aeloria {

void QuitGameDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [this] { Quit(); };
    onNoClick = [this] { PlayOn(); };
}

void QuitGameDialog::Quit() {
    GetWorld().RequestQuit();
}

} // namespace Torvik::Aeloria
