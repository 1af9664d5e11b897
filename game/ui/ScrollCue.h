#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class RectTransform;
class UIScrollView;
} // namespace eng

namespace Torvik::Aeloria {

/// A scroll bar beside a vertical scroll view: it shows only while the content is taller than
/// the view, and its thumb is as long, and sits as far down its track, as the part in view.
/// It tells the player at a glance that there is more below.
class ScrollCue : public eng::Component {
public:
    eng::Ref<eng::UIScrollView> scroll;
    /// The track; hidden while everything fits.
    eng::Ref<eng::GameObject> bar;
    /// The thumb, a child of the track spanning it across.
    eng::Ref<eng::RectTransform> thumb;

    /// Where the thumb sits on its track, as fractions of the track from its foot.
    struct Span {
        float bottom = 0.0f;
        float top = 1.0f;
    };
    /// The thumb for a view `viewHeight` high over content `contentHeight` high, scrolled to
    /// `position` (1 at the top, 0 at the foot, beyond either while dragged past an end). Nothing
    /// (the whole track) when the content fits.
    static Span ThumbSpan(float viewHeight, float contentHeight, float position);
    /// Whether there is content that does not fit the view.
    static bool IsNeeded(float viewHeight, float contentHeight);

protected:
    void LateUpdate() override;
};

} // namespace Torvik::Aeloria
