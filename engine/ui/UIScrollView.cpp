/*
 * Moves a content rectangle by changing its `anchoredPosition`, from drags, from gliding and
 * springing in `LateUpdate`, or from a normalized position set by a caller. All three end in
 * `MoveContentTo`, which reports real changes. `OffsetToFit` decides, from the screen bounds of
 * view and content, how far an edge has come inside the view. A drag leaves its speed in
 * `m_velocity`, and `LateUpdate` spends it once the drag has ended.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace eng {

namespace {

float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

/// How far past an edge the content follows a pull of `overStretch` px: less and less.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result approaches `viewSize` however far the pull goes: 100 px in a 500 px view gives (1
    // - 1 / 1.11) * 500, about 50 px. The sign is lost in `abs` and put back below.
    const float pulled = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return std::copysign(pulled, overStretch);
}

/// A critically damped spring from `current` toward `target` taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the division finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x by a polynomial; it stays between 0 and 1 for any positive step, so a long
    // frame cannot make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

} // namespace

void UIScrollView::OnBeginDrag(const PointerData& pointer) {
    if (!content) {
        return;
    }
    m_velocity = Vec2::Zero();
    m_dragging = true;
    // Both starting points are kept so that `OnDrag` places the content by the whole distance
    // moved, and rounding does not add up over many events.
    m_pointerStart = pointer.position;
    m_contentStart = content->anchoredPosition;
    onBeginDrag.Invoke(pointer);
}

void UIScrollView::OnDrag(const PointerData& pointer) {
    RectTransform* moved = content.Get();
    if (!m_dragging || !moved) {
        return;
    }
    Vec2 target = m_contentStart + (pointer.position - m_pointerStart);
    if (!horizontal) {
        target.x = moved->anchoredPosition.x;
    }
    if (!vertical) {
        target.y = moved->anchoredPosition.y;
    }
    // The bounds are those of the content where it is now, so the target is passed as a step from
    // there. Adding the offset puts the content exactly on the edge, which is all `Clamped` needs.
    const Vec2 offset = OffsetToFit(target - moved->anchoredPosition);
    target += offset;
    if (movementType == Movement::Elastic) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (Axis(offset, axis) != 0.0f) {
                // The offset points back inside, so subtracting its softened form leaves the
                // content past the edge: an offset of -100 in a 500 px view ends about 50 px
                // outside.
                Axis(target, axis) -=
                    RubberDelta(Axis(offset, axis), Axis(view.max, axis) - Axis(view.min, axis));
            }
        }
    } else if (movementType == Movement::Unrestricted) {
        target -= offset;
    }
    MoveContentTo(target);
    onDrag.Invoke(pointer);
}

void UIScrollView::OnEndDrag(const PointerData& pointer) {
    if (!m_dragging) {
        return;
    }
    // The velocity is left alone, so that the content glides on from here.
    m_dragging = false;
    onEndDrag.Invoke(pointer);
}

void UIScrollView::OnDisable() {
    // A drag cut off here raises no `onEndDrag`; later `OnDrag` and `OnEndDrag` calls return early
    // until a new drag begins.
    m_dragging = false;
    m_velocity = Vec2::Zero();
}

void UIScrollView::LateUpdate() {
    RectTransform* moved = content.Get();
    const float deltaTime = GetTime().unscaledDeltaTime;
    // A zero step would divide by zero in the velocity estimate below.
    if (!moved || deltaTime <= 0.0f) {
        return;
    }
    const Vec2 offset = OffsetToFit(Vec2::Zero());
    Vec2 position = moved->anchoredPosition;
    if (m_dragging) {
        if (inertia) {
            // Blends a share of the latest speed in, about a sixth at 60 frames per second, so one
            // jerky frame does not decide the glide.
            m_velocity = Lerp(m_velocity, (position - m_previousPosition) / deltaTime,
                              std::min(1.0f, deltaTime * 10.0f));
        }
    } else if (offset != Vec2::Zero() || m_velocity != Vec2::Zero()) {
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(m_velocity, axis);
            // Chosen per axis: one may spring back while the other still glides. The spring starts
            // from the release speed, as `speed` refers into `m_velocity`.
            if (movementType == Movement::Elastic && Axis(offset, axis) != 0.0f) {
                const float start = Axis(position, axis);
                Axis(position, axis) =
                    SmoothDamp(start, start + Axis(offset, axis), speed, elasticity, deltaTime);
                if (std::abs(speed) < 1.0f) {
                    speed = 0.0f;
                }
            } else if (inertia) {
                // Raising the rate to the frame time makes the slowdown independent of the frame
                // rate: at 0.135, 1000 px per second falls to 135 after one second, in however
                // many steps.
                speed *= std::pow(decelerationRate, deltaTime);
                if (std::abs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                Axis(position, axis) += speed * deltaTime;
            } else {
                speed = 0.0f;
            }
        }
        if (movementType == Movement::Clamped) {
            // Tests the position about to be set, not the current one, so the content is not shown
            // past the edge for a frame.
            const Vec2 back = OffsetToFit(position - moved->anchoredPosition);
            position += back;
        }
        MoveContentTo(position);
    }
    // Recorded on frames without a drag too, so that the first dragged frame measures only its own
    // movement.
    m_previousPosition = moved->anchoredPosition;
}

UIScrollView::Bounds UIScrollView::ViewBounds() const {
    Vec2 scale;
    const Rect view = RectTransform::ScreenRectOf(Owner(), scale);
    return {{view.x, view.y}, {view.x + view.width, view.y + view.height}};
}

UIScrollView::Bounds UIScrollView::ContentBounds() const {
    // Callers must have checked that `content` is set.
    const Rect rect = content->ScreenRect();
    Bounds bounds{{rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}};
    // Content smaller than the view counts as the view's size, grown about its pivot.
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float missing =
            (Axis(view.max, axis) - Axis(view.min, axis)) - (Axis(bounds.max, axis) - Axis(bounds.min, axis));
        if (missing > 0.0f) {
            // With 300 px of content in a 500 px view, 200 are missing: pivot 0 adds them all at
            // the max side, pivot 1 at the min side, so small content rests against the edge its
            // pivot names.
            Axis(bounds.min, axis) -= missing * Axis(content->pivot, axis);
            Axis(bounds.max, axis) += missing * (1.0f - Axis(content->pivot, axis));
        }
    }
    return bounds;
}

Vec2 UIScrollView::OffsetToFit(Vec2 delta) const {
    Vec2 offset;
    if (!content || movementType == Movement::Unrestricted) {
        return offset;
    }
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
            continue;
        }
        const float min = Axis(bounds.min, axis) + Axis(delta, axis);
        const float max = Axis(bounds.max, axis) + Axis(delta, axis);
        // At most one edge can be inside the view, because `ContentBounds` is at least as large as
        // the view. A positive offset moves the content right or up.
        if (min > Axis(view.min, axis)) {
            Axis(offset, axis) = Axis(view.min, axis) - min;
        } else if (max < Axis(view.max, axis)) {
            Axis(offset, axis) = Axis(view.max, axis) - max;
        }
    }
    return offset;
}

float UIScrollView::NormalizedOnAxis(int axis) const {
    if (!content) {
        return 0.0f;
    }
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden =
        (Axis(bounds.max, axis) - Axis(bounds.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
    // Nothing is hidden, so there is no range to divide by; the answer is one of the two ends.
    if (hidden <= std::numeric_limits<float>::epsilon()) {
        return Axis(view.min, axis) > Axis(bounds.min, axis) ? 1.0f : 0.0f;
    }
    return (Axis(view.min, axis) - Axis(bounds.min, axis)) / hidden;
}

void UIScrollView::SetNormalizedPosition(Vec2 position) {
    SetNormalizedOnAxis(0, position.x);
    SetNormalizedOnAxis(1, position.y);
}

void UIScrollView::SetNormalizedOnAxis(int axis, float value) {
    RectTransform* moved = content.Get();
    if (!moved) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden =
        (Axis(bounds.max, axis) - Axis(bounds.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
    // With 1000 px hidden, 0.25 puts the content's min edge 250 px before the view's. The value is
    // not clamped, so one outside 0…1 asks for a place past an edge.
    const float wantedMin = Axis(view.min, axis) - value * hidden;
    Vec2 position = moved->anchoredPosition;
    Axis(position, axis) += wantedMin - Axis(bounds.min, axis);
    // Differences up to 0.01 px are ignored, which spares listeners rounding noise. After a real
    // move the speed is cleared, or gliding would carry the content off again.
    if (std::abs(Axis(position, axis) - Axis(moved->anchoredPosition, axis)) > 0.01f) {
        MoveContentTo(position);
        Axis(m_velocity, axis) = 0.0f;
    }
}

void UIScrollView::MoveContentTo(Vec2 anchoredPosition) {
    RectTransform* moved = content.Get();
    // Setting the same position raises no event.
    if (!moved || moved->anchoredPosition == anchoredPosition) {
        return;
    }
    moved->anchoredPosition = anchoredPosition;
    onValueChanged.Invoke(NormalizedPosition());
}

} // namespace eng
