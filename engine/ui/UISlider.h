#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerData.h"

namespace eng {

class RectTransform;

/// A horizontal slider from `MinValue()` (left) to `MaxValue()` (right). Pressing or dragging on
/// its track moves the value under the pointer and raises `onValueChanged`. The fill rectangle's
/// right anchor and the handle's anchors follow the value.
class UISlider : public Component, public PointerHandler {
public:
    /// Raised with the new value whenever it changes, by the pointer or by `SetValue`.
    Event<float> onValueChanged;

    /// Grows from the left up to the value (its anchors are set; lay it out stretched).
    Ref<RectTransform> fillRect;
    /// Sits at the value.
    Ref<RectTransform> handleRect;
    /// Rounds values to whole numbers.
    bool wholeNumbers = false;
    bool interactable = true;

    float Value() const { return m_value; }
    /// Sets the value clamped to the range; raises `onValueChanged` when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0…1.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    /// Sets the range (`max` below `min` is a programmer's mistake and is swapped); the value is
    /// clamped into it.
    void SetRange(float min, float max);

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;

protected:
    void Awake() override { ShowValue(); }

private:
    float Clamped(float value) const;
    void MoveTo(const PointerData& pointer);
    void ShowValue();

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
};

} // namespace eng
