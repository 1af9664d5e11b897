#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// The layout of a UI element: a rectangle placed against its parent's rectangle (or the canvas,
/// the whole logical screen). Coordinates are logical px with y up; anchors and pivot are
/// fractions of the parent's size with (0, 0) at its bottom-left corner.
///
/// The anchors mark a box in the parent (a point when min equals max); the element's size is that
/// box's size plus `sizeDelta`, and its pivot sits at the box's pivot point moved by
/// `anchoredPosition`. The object's local scale scales the element about its pivot. UI objects
/// without a rectangle fill their parent's.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition;

    /// A rectangle of `size` px whose pivot sits `position` px from the anchor point `anchor`.
    static void Place(RectTransform& rect, Vec2 anchor, Vec2 position, Vec2 size);
    /// Fills the parent, inset by `inset` px on every side.
    void Stretch(float inset = 0.0f);

    /// The element's rectangle on the logical screen (lower-left corner and size, y up), after
    /// the parents' layout and every scale on the way.
    Rect ScreenRect() const;
    /// Width and height of the element in its own units (before scale).
    Vec2 Size() const;

    /// Lays out a rectangle inside `parent` (screen px, already scaled by `parentScale`): the
    /// element's screen rectangle, and the scale its children inherit in `scale`.
    Rect Resolve(const Rect& parent, Vec2 parentScale, Vec2& scale) const;

    /// The screen rectangle that the object's UI children are laid out in: its own rectangle,
    /// its nearest laid-out parent's for objects without one, the whole screen at a canvas.
    static Rect ScreenRectOf(const GameObject& object, Vec2& scale);
};

} // namespace eng
