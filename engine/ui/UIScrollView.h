#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerData.h"

#include <cstdint>

namespace eng {

class RectTransform;

/// A view that shows part of a larger `content` rectangle (a child of its object) and moves it
/// with the pointer: drag it, let go and it glides on (`inertia`) and springs back inside the view
/// (`Elastic`). Its own rectangle is the view; what lies outside it is not drawn. Runs on real
/// time, so it keeps moving while game time stands still.
class UIScrollView : public Component, public PointerHandler {
public:
    enum class Movement : std::uint8_t {
        Unrestricted, ///< the content may be left anywhere
        Elastic,      ///< the content may be pulled past the edges and springs back
        Clamped,      ///< the content stops at the edges
    };

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    /// Seconds the spring takes, about, to bring the content back inside.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;

    /// Raised with the pointer when a drag of the view begins, moves and ends.
    Event<const PointerData&> onBeginDrag;
    Event<const PointerData&> onDrag;
    Event<const PointerData&> onEndDrag;
    /// Raised with the normalized position whenever the content moved.
    Event<Vec2> onValueChanged;

    /// Content speed, px per second (y up).
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = Vec2::Zero(); }
    bool IsDragging() const { return m_dragging; }

    /// Where the view stands on the content: 0 at the left (bottom), 1 at the right (top) end.
    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(1, value); }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min;
        Vec2 max;
    };

    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    /// How far the content, moved by `delta`, must move back to lie inside the view.
    Vec2 OffsetToFit(Vec2 delta) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);
    void MoveContentTo(Vec2 anchoredPosition);

    Vec2 m_velocity;
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    Vec2 m_previousPosition;
    bool m_dragging = false;
};

} // namespace eng
