/*
 * Keeps a number within a range and shows it by moving the anchors of the fill and the handle.
 * Pointer input becomes a fraction of the track and passes through `SetNormalizedValue` to
 * `SetValue`, the place where listeners are told. Limits and rounding are applied underneath, in
 * `SetValueWithoutNotify`.
 */
#include "engine/ui/UISlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace eng {

void UISlider::SetValue(float value) {
    const float previous = m_value;
    SetValueWithoutNotify(value);
    // Compared after clamping and rounding, so pushing further against the end of the range raises
    // nothing.
    if (m_value != previous) {
        onValueChanged.Invoke(m_value);
    }
}

void UISlider::SetValueWithoutNotify(float value) {
    m_value = Clamped(value);
    ShowValue();
}

float UISlider::NormalizedValue() const {
    // An empty range counts as 0 instead of dividing by zero.
    return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f;
}

void UISlider::SetNormalizedValue(float fraction) {
    SetValue(Lerp(m_min, m_max, Clamp01(fraction)));
}

void UISlider::SetRange(float min, float max) {
    assert(min <= max && "slider range upside down");
    if (max < min) {
        std::swap(min, max);
    }
    m_min = min;
    m_max = max;
    // Both limits must be in place first, since the value is clamped against them; listeners hear
    // of it if that changes the value.
    SetValue(m_value);
}

void UISlider::OnPointerDown(const PointerData& pointer) {
    MoveTo(pointer);
}

void UISlider::OnDrag(const PointerData& pointer) {
    MoveTo(pointer);
}

float UISlider::Clamped(float value) const {
    const float clamped = std::clamp(value, m_min, m_max);
    return wholeNumbers ? std::round(clamped) : clamped;
}

void UISlider::MoveTo(const PointerData& pointer) {
    if (!interactable) {
        return;
    }
    // The track is the area the handle or the fill moves in, else the slider itself.
    const RectTransform* area = nullptr;
    for (const Ref<RectTransform>& part : {handleRect, fillRect}) {
        if (part && part->GetTransform().Parent() &&
            part->GetTransform().Parent()->Owner().GetComponent<RectTransform>()) {
            area = part->GetTransform().Parent()->Owner().GetComponent<RectTransform>();
            break;
        }
    }
    Vec2 scale;
    const Rect track = area ? area->ScreenRect() : RectTransform::ScreenRectOf(Owner(), scale);
    if (track.width > 0.0f) {
        // On a track from x 100 to 300, a pointer at 150 gives 0.25, which is 2.5 in a range of 0
        // to 10 without rounding. Beyond the track the fraction is clamped.
        SetNormalizedValue((pointer.position.x - track.x) / track.width);
    }
}

void UISlider::ShowValue() {
    const float fraction = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = fraction;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = fraction;
        handle->anchorMax.x = fraction;
    }
}

} // namespace eng
