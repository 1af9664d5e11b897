#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/ScaleItem.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class UIScrollView;
class UIText;
struct PointerData;
} // namespace eng

namespace Torvik::Aeloria {

class Indicator;

/// Turns the scroll view on its object into a paged one: every child of the view's content is a
/// page, a released drag glides to a whole page, a quick flick moves on in its direction, and a
/// row of page dots and an optional page label follow the page in front.
class SnapScrollRect : public eng::Component {
public:
    /// Drags shorter than this (game seconds) count as flicks.
    static constexpr double kFlickSeconds = 0.15;
    /// How long a flick's glide is left to the view before the page is chosen, game seconds.
    static constexpr float kFlickSettleSeconds = 0.1f;

    /// Runs `Init` when the object wakes.
    bool autoInit = false;
    /// Number of pages; `Init` counts the content's children.
    int screens = 0;
    /// Normalized scroll position of each page, 0 to 1.
    std::vector<float> points;
    /// Snapping speed factor (with the view's elasticity and the frame time).
    int speed = 10;
    /// Distance between neighbouring points.
    float stepSize = 0.0f;
    /// The scroll view on the same object; `Init` finds it.
    eng::Ref<eng::UIScrollView> scroll;
    /// True while the view glides toward `target`.
    bool lerp = false;
    /// Normalized position of the page being snapped to.
    float target = 0.0f;
    /// The current page, 0-based.
    int index = 0;
    /// Parent of the page dots, and the template of one dot (an `Indicator`); both optional.
    eng::Ref<eng::GameObject> indicatorRoot;
    eng::TemplatePtr indicatorPb;
    /// Distance between neighbouring dots, logical px; the row is centred in `indicatorRoot`.
    float indicatorSpacing = 56.0f;
    /// Optional label of the page in front: `tabNamePrefix` then the 1-based page number.
    eng::Ref<eng::UIText> tabName;
    std::string tabNamePrefix;
    /// How `SetPage` scales the page in front.
    ScaleItem scaleItem;
    /// Raised with the new page on every page change.
    eng::Event<int> onPageChanged;
    /// Raised when a glide toward the last page starts.
    eng::Event<> OnFinalPage;
    /// Game clock (seconds) at which the current drag began.
    double beginDragTimer = 0.0;
    /// +1 or −1: the page direction of the last flick.
    int direction = 1;

    /// Finds the scroll view, makes one point per child of its content and one dot per page,
    /// then glides to page 0. A content without children gives no pages and moves nothing.
    void Init();
    /// `n` points evenly from 0 to 1 (a single point 0 below two pages).
    void InitPoints(int n);
    /// Glides to page `pageIndex` (clamped), raising `onPageChanged` and, for the last page,
    /// `OnFinalPage`.
    void MoveToPage(int pageIndex);
    /// Jumps to page `pageIndex` (clamped) at once and applies the page scale effect.
    void SetPage(int pageIndex);
    void NextPage() { MoveToPage(index + 1); }
    void PreviousPage() { MoveToPage(index - 1); }
    /// Lights the dot of the current page and writes the page label.
    void UpdateIndicator();
    /// The dots made by `Init`, one per page.
    const std::vector<eng::Ref<Indicator>>& Indicators() const { return m_indicators; }

    /// The scroll view's drag notifications (subscribed when the view is found).
    void OnBeginDrag(const eng::PointerData& pointer);
    void OnDrag(const eng::PointerData& pointer);
    void OnEndDrag(const eng::PointerData& pointer);

    /// The page whose point is nearest to `position`; the first of equally near ones.
    static int NearestPage(const std::vector<float>& points, float position);
    /// The page a flick in `direction` from page `current` that came to rest at `position` goes
    /// to: the current page or a neighbour when within a fifth of a page of it, else the first
    /// page beyond `position` in the flick's direction, else the end of the list.
    static int FlickPage(const std::vector<float>& points, int current, int flickDirection, float position);

protected:
    void Awake() override;
    void Update() override;

private:
    void FindScroll();
    void MakeIndicators();
    int ClampPage(int pageIndex) const;
    /// The normalized position on the axis the view scrolls along; none when it scrolls neither way.
    std::optional<float> MainAxisPosition() const;
    void SetMainAxisPosition(float position);
    void SnapAfterFlick();

    std::vector<eng::Ref<Indicator>> m_indicators;
    eng::Ref<eng::UIScrollView> m_listenedScroll;
};

} // namespace Torvik::Aeloria
