#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
} // namespace eng

namespace Torvik::Aeloria {

/// The menu's offer to start a newer version of the game once the platform holds one: `offer`
/// (a button) shows from then on, and tapping it starts the new version. Lives in the menu only,
/// so a run is never cut short by an update. Keep it on an object that stays active.
class UpdateOffer : public eng::Component {
public:
    /// Shown exactly while an update is ready.
    eng::Ref<eng::GameObject> offer;

    /// Button: ends this game and starts the newer version (the saves are kept first).
    void Apply();

protected:
    void Update() override;

private:
    bool m_shown = false;
};

} // namespace Torvik::Aeloria
