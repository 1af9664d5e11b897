/*
 * Works out where a UI element lies on the screen from its anchors, pivot, offsets and scale.
 * `ScreenRectOf` climbs to the nearest canvas or root, then `Resolve` places each element inside
 * its parent's rectangle on the way back down. The accumulated scale travels along through the out
 * parameter. Nothing is cached, so each query walks the parents again and sees their current
 * values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::Place(RectTransform& rect, Vec2 anchor, Vec2 position, Vec2 size) {
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

// In a parent 1000 wide, an inset of 20 gives a width of 960. The pivot is left alone and divides
// the spare 40: at 0.5, each side gets 20.
void RectTransform::Stretch(float inset) {
    anchorMin = Vec2::Zero();
    anchorMax = Vec2::One();
    anchoredPosition = Vec2::Zero();
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

Rect RectTransform::ScreenRect() const {
    Vec2 scale;
    return ScreenRectOf(Owner(), scale);
}

Vec2 RectTransform::Size() const {
    Vec2 scale;
    const Rect rect = ScreenRectOf(Owner(), scale);
    // Dividing by the accumulated scale returns to the element's own units: 50 px at scale 0.5 is
    // 100. A zero scale yields 0 instead of a division by zero.
    return {scale.x != 0.0f ? rect.width / scale.x : 0.0f, scale.y != 0.0f ? rect.height / scale.y : 0.0f};
}

Rect RectTransform::Resolve(const Rect& parent, Vec2 parentScale, Vec2& scale) const {
    const Vec2 boxMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vec2 boxSize{(anchorMax.x - anchorMin.x) * parent.width,
                       (anchorMax.y - anchorMin.y) * parent.height};
    const Vec2 own = GetTransform().LocalScale();
    scale = {parentScale.x * own.x, parentScale.y * own.y};
    // The element's own scale affects its size but not its offset, so it grows and shrinks around
    // the pivot. Take a parent at x 0, 1000 wide, scale 2, with anchors and pivot 0.5, position
    // 10, size delta 100 and own scale 0.5: the pivot lands at 520, the width is 100 and the left
    // edge 470.
    const Vec2 pivotAt{boxMin.x + boxSize.x * pivot.x + anchoredPosition.x * parentScale.x,
                       boxMin.y + boxSize.y * pivot.y + anchoredPosition.y * parentScale.y};
    const Vec2 size{(boxSize.x + sizeDelta.x * parentScale.x) * own.x,
                    (boxSize.y + sizeDelta.y * parentScale.y) * own.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRectOf(const GameObject& object, Vec2& scale) {
    const Rect screen = Screen::Bounds();
    const Transform* parent = object.GetTransform().Parent();
    // Ends the recursion. A canvas fills the screen at scale 1 even when nested, whatever its own
    // transform says.
    if (object.GetComponent<Canvas>() || !parent) {
        scale = Vec2::One();
        return screen;
    }
    Vec2 parentScale;
    const Rect parentRect = ScreenRectOf(parent->Owner(), parentScale);
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // A plain object between UI elements passes its parent's rectangle and scale through, ignoring
    // its own local scale.
    if (!rect) {
        scale = parentScale;
        return parentRect;
    }
    return rect->Resolve(parentRect, parentScale, scale);
}

} // namespace eng
