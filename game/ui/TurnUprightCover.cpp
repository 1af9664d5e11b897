/*
 * Polls the screen's shape and touches the cover only on a change.
 */
#include "game/ui/TurnUprightCover.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace Torvik::Aeloria {

void TurnUprightCover::Start() {
    Show(eng::Screen::IsLandscape());
}

void TurnUprightCover::Update() {
    Show(eng::Screen::IsLandscape());
}

void TurnUprightCover::Show(bool shown) {
    // `m_shown` begins as true, so an upright first call still hides the cover.
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    if (eng::GameObject* object = cover.Get()) {
        object->SetActive(shown);
    }
}

} // namespace Torvik::Aeloria
