/*
 * Picks the main camera from a shared list and converts between world units and logical screen px.
 * Cameras join the list when enabled and leave it when disabled, so among equals the one enabled
 * first wins. Both conversions scale by the reference height but centre on the current one, so
 * they undo each other on taller screens too.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace eng {

Camera* Camera::Main() {
    // Dead refs must go first: the loop uses each camera without a null check.
    std::erase_if(s_running, [](const Ref<Camera>& camera) { return !camera.IsAlive(); });
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : s_running) {
        Camera* camera = ref.Get();
        // Only the running world's cameras count, should another world still exist.
        if (!camera->IsActiveAndEnabled() || (World::Current() && &camera->GetWorld() != World::Current())) {
            continue;
        }
        if (camera->Owner().CompareTag(kMainCameraTag)) {
            return camera;
        }
        // Only a fallback; the loop goes on because a tagged camera may come later.
        first = first ? first : camera;
    }
    return first;
}

float Camera::Aspect() const {
    return Screen::Aspect();
}

Vec2 Camera::VisibleSize() const {
    const Vec2 view = ViewSize();
    return {view.x, view.y * Screen::Height() / Screen::kHeight};
}

Vec2 Camera::TallestVisibleSize() const {
    const Vec2 view = ViewSize();
    return {view.x, view.y * Screen::kMaxHeight / Screen::kHeight};
}

float Camera::PixelsPerUnit() const {
    // A size of zero or less gives 1, which keeps ScreenToWorldPoint from dividing by zero.
    return orthographicSize > 0.0f ? Screen::kHeight / (2.0f * orthographicSize) : 1.0f;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    const Vec2 offset = (world - GetTransform().Position()) * PixelsPerUnit();
    return {Screen::kWidth * 0.5f + offset.x, Screen::Height() * 0.5f + offset.y};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Vec2 offset{screen.x - Screen::kWidth * 0.5f, screen.y - Screen::Height() * 0.5f};
    return GetTransform().Position() + offset / PixelsPerUnit();
}

void Camera::OnEnable() {
    s_running.push_back(Ref<Camera>(this));
}

void Camera::OnDisable() {
    std::erase_if(s_running, [this](const Ref<Camera>& camera) { return camera.Get() == this || !camera; });
}

} // namespace eng
