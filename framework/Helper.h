#pragma once

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace Torvik {

/// The framework's own static helpers (the game has its own `Torvik::Aeloria::Helper`).
class Helper {
public:
    /// Parents `obj` under `root` keeping its world position, then sets its local position to
    /// zero, its local scale to `scale` and its local rotation to zero.
    static void AssignToRoot(eng::GameObject& root, eng::GameObject& obj, eng::Vec2 scale);
    /// Destroys every child object of `root` (at the end of the frame); nothing for null.
    static void ClearChilds(eng::GameObject* root);
    /// The main orthographic camera's visible world size: 2 × aspect × size by 2 × size.
    static eng::Vec2 Get2DCamSize();
    /// (`level` / 2, a whole-number division truncating toward zero, minus 0.5) × 0.5.
    static float UpgradeForm(int level);
};

} // namespace Torvik
