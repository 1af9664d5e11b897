/*
 * Holds small helpers for placing and clearing objects, reading the camera's view size and
 * computing a level value.
 */
#include "framework/Helper.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Torvik {

void Helper::AssignToRoot(eng::GameObject& root, eng::GameObject& obj, eng::Vec2 scale) {
    eng::Transform& transform = obj.GetTransform();
    transform.SetParent(&root.GetTransform(), true);
    // These local values are relative to the parent, so they are set after it and replace what
    // SetParent computed.
    transform.SetLocalPosition(eng::Vec2::Zero());
    transform.SetLocalScale(scale);
    transform.SetLocalRotation(0.0f);
}

void Helper::ClearChilds(eng::GameObject* root) {
    if (!root) {
        return;
    }
    for (eng::Transform* child : root->GetTransform().Children()) {
        root->GetWorld().Destroy(child->Owner());
    }
}

eng::Vec2 Helper::Get2DCamSize() {
    const eng::Camera* camera = eng::Camera::Main();
    return camera ? camera->ViewSize() : eng::Vec2{};
}

float Helper::UpgradeForm(int level) {
    // Levels come in pairs: 4 and 5 both give (2 - 0.5) * 0.5 = 0.75, while 0 and 1 give -0.25.
    return (static_cast<float>(level / 2) - 0.5f) * 0.5f;
}

} // namespace Torvik
