/*
 * Keeps a scroll bar in step with its scroll view by working it out afresh in LateUpdate. The two
 * heights decide whether the track shows, and the scroll position then places the thumb. No state
 * is kept between frames, so a change in content or view size is picked up by itself.
 */
#include "game/ui/ScrollCue.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScrollView.h"

#include <algorithm>

namespace Torvik::Aeloria {

bool ScrollCue::IsNeeded(float viewHeight, float contentHeight) {
    // Half a px of slack: a grid that fits exactly must not grow a bar from rounding.
    return viewHeight > 0.0f && contentHeight > viewHeight + 0.5f;
}

ScrollCue::Span ScrollCue::ThumbSpan(float viewHeight, float contentHeight, float position) {
    if (!IsNeeded(viewHeight, contentHeight)) {
        return {};
    }
    // For a view of 400 over content of 1000 the length is 0.4: position 1 gives the span 0.6 to
    // 1, position 0 gives 0 to 0.4. The clamp keeps the thumb on its track while the content is
    // dragged past an end.
    const float length = viewHeight / contentHeight;
    const float bottom = std::clamp(position, 0.0f, 1.0f) * (1.0f - length);
    return {bottom, bottom + length};
}

void ScrollCue::LateUpdate() {
    const eng::UIScrollView* view = scroll.Get();
    eng::GameObject* track = bar.Get();
    if (!view || !track || !view->content) {
        return;
    }
    eng::Vec2 scale;
    const float viewHeight = eng::RectTransform::ScreenRectOf(view->Owner(), scale).height;
    const float contentHeight = view->content->ScreenRect().height;
    const bool needed = IsNeeded(viewHeight, contentHeight);
    if (track->ActiveSelf() != needed) {
        track->SetActive(needed);
    }
    eng::RectTransform* moving = thumb.Get();
    if (!needed || !moving) {
        return;
    }
    const Span span = ThumbSpan(viewHeight, contentHeight, view->VerticalNormalizedPosition());
    // The anchors alone carry the thumb's place and length; size and offset are zeroed so that
    // nothing is added to the anchored span.
    moving->anchorMin = {0.0f, span.bottom};
    moving->anchorMax = {1.0f, span.top};
    moving->sizeDelta = {0.0f, 0.0f};
    moving->anchoredPosition = {0.0f, 0.0f};
}

} // namespace Torvik::Aeloria
