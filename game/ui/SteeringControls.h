#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

/// Shows the on-screen steering controls that the chosen mode uses: the two sides, or for the
/// one-switch mode the one control that covers the screen. Follows the save data every frame, so
/// a mode changed in the pause dialog has its controls when play resumes.
class SteeringControls : public eng::Component {
public:
    eng::Ref<eng::GameObject> leftControl;
    eng::Ref<eng::GameObject> rightControl;
    eng::Ref<eng::GameObject> switchControl;

protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    static void Show(const eng::Ref<eng::GameObject>& control, bool shown);
};

} // namespace Torvik::Aeloria
