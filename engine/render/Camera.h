#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {

/// An orthographic camera looking down the z axis at its object's world position. Its view is
/// `2 × orthographicSize` world units high and as wide as the reference screen's aspect allows;
/// a taller screen shows more above and below it at the same scale (`VisibleSize`), so what the
/// rules see of the world never depends on the phone.
class Camera : public Component {
public:
    /// Tag that marks the scene's main camera.
    static constexpr const char* kMainCameraTag = "MainCamera";

    /// Half the view's height, world units. The game's view is 16 units high (size 8), so one
    /// unit is 120 logical px.
    float orthographicSize = 8.0f;
    /// Colour of the parts of the view no sprite covers.
    Color backgroundColor = Color::FromBytes(49, 77, 121);

    /// The main camera: the first running camera tagged "MainCamera", else the first running
    /// camera; null when none runs.
    static Camera* Main();

    /// View width ÷ height: the reference screen's.
    float Aspect() const;
    /// Size of the view in world units on the reference screen: what the rules go by.
    Vec2 ViewSize() const { return {2.0f * orthographicSize * Aspect(), 2.0f * orthographicSize}; }
    /// Size of what the screen shows, world units: `ViewSize` made as tall as the logical screen.
    Vec2 VisibleSize() const;
    /// `VisibleSize` on the tallest screen that is not letterboxed (`Screen::kMaxHeight`): what a
    /// rule that must keep out of sight on every phone goes by, so it is the same on all of them.
    Vec2 TallestVisibleSize() const;
    /// Logical px per world unit.
    float PixelsPerUnit() const;

    /// A world point in logical screen px (origin bottom-left, y up).
    Vec2 WorldToScreenPoint(Vec2 world) const;
    /// A logical screen point (origin bottom-left, y up) in world units.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    inline static std::vector<Ref<Camera>> s_running;
};

} // namespace eng
