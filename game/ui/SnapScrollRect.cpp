/*
 * Turns a scroll view into pages, one for each child of its content, with each page's normalized
 * scroll position kept in `points`. MoveToPage only sets the page, the target and the `lerp` flag;
 * Update then glides the view there frame by frame, while SetPage jumps at once. A slow drag ends
 * on the nearest page, and a quick flick is settled a moment later in its own direction. Init has
 * to run first, because page changes do nothing while `points` is empty.
 */
#include "game/ui/SnapScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "framework/Timer.h"
#include "game/Helper.h"
#include "game/ui/Indicator.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Torvik::Aeloria {
namespace {

// A glide ends once the view stands this close to its page (a fraction of a px on any list).
constexpr float kArrivedTolerance = 1e-4f;

} // namespace

void SnapScrollRect::Awake() {
    if (autoInit) {
        Init();
    } else {
        FindScroll();
    }
}

void SnapScrollRect::FindScroll() {
    scroll = Owner().GetComponent<eng::UIScrollView>();
    eng::UIScrollView* view = scroll.Get();
    // Init calls this again after Awake and may run more than once. Remembering the view already
    // listened to keeps the handlers from being added twice, which would handle each drag end
    // twice.
    if (!view || m_listenedScroll.Get() == view) {
        return;
    }
    m_listenedScroll = view;
    view->onBeginDrag.AddListener([this](const eng::PointerData& pointer) { OnBeginDrag(pointer); });
    view->onDrag.AddListener([this](const eng::PointerData& pointer) { OnDrag(pointer); });
    view->onEndDrag.AddListener([this](const eng::PointerData& pointer) { OnEndDrag(pointer); });
}

void SnapScrollRect::Init() {
    FindScroll();
    eng::UIScrollView* view = scroll.Get();
    const eng::RectTransform* content = view ? view->content.Get() : nullptr;
    screens = content ? static_cast<int>(content->GetTransform().Children().size()) : 0;
    if (screens != 0) {
        InitPoints(screens);
    } else {
        points.clear();
    }
    // Runs before the empty check so that a list without pages also loses its old dots.
    MakeIndicators();
    if (screens == 0) {
        return;
    }
    // This already raises onPageChanged, and OnFinalPage too when there is a single page, so
    // listeners must be added before Init to hear it.
    MoveToPage(0);
    UpdateIndicator();
}

void SnapScrollRect::MakeIndicators() {
    eng::GameObject* root = indicatorRoot.Get();
    if (!root || !indicatorPb) {
        return;
    }
    m_indicators.assign(static_cast<std::size_t>(screens), nullptr);
    Helper::ClearChilds(root);
    // Centres the row of dots on the root: three dots with a spacing of 40 stand at -40, 0 and 40.
    const float firstX = -0.5f * indicatorSpacing * static_cast<float>(screens - 1);
    for (int i = 0; i < screens; ++i) {
        eng::GameObject& dot = GetWorld().Instantiate(*indicatorPb);
        Helper::AssignToRoot(*root, dot, eng::Vec2::Zero(), eng::Vec2::One());
        if (auto* rect = dot.GetComponent<eng::RectTransform>()) {
            rect->anchoredPosition = {firstX + indicatorSpacing * static_cast<float>(i), 0.0f};
        }
        m_indicators[static_cast<std::size_t>(i)] = dot.GetComponent<Indicator>();
    }
}

void SnapScrollRect::InitPoints(int n) {
    screens = std::max(0, n);
    points.assign(static_cast<std::size_t>(screens), 0.0f);
    // One page stays at position 0; going on would divide by zero below.
    if (screens < 2) {
        return;
    }
    // Five pages give a step of 0.25 and points at 0, 0.25, 0.5, 0.75 and 1.
    stepSize = 1.0f / static_cast<float>(screens - 1);
    for (int i = 0; i < screens; ++i) {
        points[static_cast<std::size_t>(i)] = stepSize * static_cast<float>(i);
    }
}

int SnapScrollRect::ClampPage(int pageIndex) const {
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs bounds in
    // order.
    return std::clamp(pageIndex, 0, std::max(0, static_cast<int>(points.size()) - 1));
}

void SnapScrollRect::MoveToPage(int pageIndex) {
    if (points.empty()) {
        return;
    }
    index = ClampPage(pageIndex);
    target = points[static_cast<std::size_t>(index)];
    lerp = true;
    UpdateIndicator();
    // Listeners hear of the page when it is chosen, before the view has glided there.
    onPageChanged.Invoke(index);
    if (index == static_cast<int>(points.size()) - 1) {
        OnFinalPage.Invoke();
    }
}

void SnapScrollRect::SetPage(int pageIndex) {
    if (points.empty()) {
        return;
    }
    index = ClampPage(pageIndex);
    target = points[static_cast<std::size_t>(index)];
    // A glide still running needs no cancelling: its target is now this page, so the next Update
    // finds it arrived. Unlike MoveToPage, this does not raise OnFinalPage.
    SetMainAxisPosition(target);
    UpdateIndicator();
    onPageChanged.Invoke(index);
    eng::UIScrollView* view = scroll.Get();
    if (!scaleItem.enabled || !view || !view->content) {
        return;
    }
    const auto& pages = view->content->GetTransform().Children();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const float scale = static_cast<int>(i) == index ? scaleItem.scaleTo : scaleItem.scaleNormal;
        pages[i]->SetLocalScale({scale, scale});
    }
}

void SnapScrollRect::UpdateIndicator() {
    for (std::size_t i = 0; i < m_indicators.size(); ++i) {
        if (Indicator* dot = m_indicators[i].Get()) {
            dot->UpdateUI(static_cast<int>(i) == index);
        }
    }
    if (eng::UIText* label = tabName.Get()) {
        label->text = tabNamePrefix + std::to_string(index + 1);
    }
}

std::optional<float> SnapScrollRect::MainAxisPosition() const {
    const eng::UIScrollView* view = scroll.Get();
    if (!view) {
        return std::nullopt;
    }
    // When both axes can scroll, the horizontal one counts, here and in SetMainAxisPosition; the
    // two must agree or the glide would read one axis and move the other.
    if (view->horizontal) {
        return view->HorizontalNormalizedPosition();
    }
    if (view->vertical) {
        return view->VerticalNormalizedPosition();
    }
    return std::nullopt;
}

void SnapScrollRect::SetMainAxisPosition(float position) {
    eng::UIScrollView* view = scroll.Get();
    if (!view) {
        return;
    }
    if (view->horizontal) {
        view->SetHorizontalNormalizedPosition(position);
    } else if (view->vertical) {
        view->SetVerticalNormalizedPosition(position);
    }
}

void SnapScrollRect::Update() {
    eng::UIScrollView* view = scroll.Get();
    const std::optional<float> position = MainAxisPosition();
    if (!lerp || !view || !position) {
        return;
    }
    // The glide owns the view's movement: the flick's own coasting would pull against it.
    view->StopMovement();
    // The share of the remaining distance covered this frame. At 0.2, a glide from 0 to 0.5 goes
    // to 0.1 and then 0.18; the clamp to 1 keeps a long frame from overshooting.
    const float t =
        std::clamp(view->elasticity * static_cast<float>(speed) * GetTime().deltaTime, 0.0f, 1.0f);
    SetMainAxisPosition(*position + (target - *position) * t);
    // Covering a share each frame only approaches the target, so once close enough the view is set
    // exactly on it and the glide ends.
    if (const std::optional<float> now = MainAxisPosition();
        now && std::abs(*now - target) <= kArrivedTolerance) {
        SetMainAxisPosition(target);
        lerp = false;
    }
}

void SnapScrollRect::OnBeginDrag(const eng::PointerData&) {
    beginDragTimer = GetTime().time;
}

void SnapScrollRect::OnDrag(const eng::PointerData&) {
    // The finger takes over from a running glide, which would otherwise stop the view and pull it
    // back in Update.
    lerp = false;
}

void SnapScrollRect::OnEndDrag(const eng::PointerData&) {
    const double held = GetTime().time - beginDragTimer;
    if (held > kFlickSeconds) {
        const std::optional<float> position = MainAxisPosition();
        MoveToPage(position ? NearestPage(points, *position) : index);
        return;
    }
    const eng::UIScrollView* view = scroll.Get();
    // A positive x velocity means a flick toward earlier pages; no movement, or no view, counts as
    // forward.
    direction = view && view->Velocity().x > 0.0f ? -1 : 1;
    // The wait lets the flick coast first, and the page is then picked from where the view is when
    // the timer fires.
    Timer::Schedule(*this, kFlickSettleSeconds, [this] { SnapAfterFlick(); });
}

void SnapScrollRect::SnapAfterFlick() {
    if (points.size() < 2) {
        return;
    }
    const std::optional<float> position = MainAxisPosition();
    MoveToPage(
        FlickPage(points, index, direction, position.value_or(points[static_cast<std::size_t>(index)])));
}

int SnapScrollRect::NearestPage(const std::vector<float>& points, float position) {
    int nearest = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The strict comparison keeps the earlier page on a tie: 0.25 between points 0 and 0.5
        // gives page 0.
        if (std::abs(points[i] - position) < std::abs(points[static_cast<std::size_t>(nearest)] - position)) {
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

int SnapScrollRect::FlickPage(const std::vector<float>& points, int current, int flickDirection,
                              float position) {
    const int count = static_cast<int>(points.size());
    if (count < 2) {
        return current;
    }
    const float tolerance = 0.2f * (points[1] - points[0]);
    for (int i = current; i >= 0 && i < count; i += flickDirection) {
        const float point = points[static_cast<std::size_t>(i)];
        // Being close is enough only for the current page and its neighbour. Farther pages must
        // lie beyond the position, so a forward flick from page 1 to 0.77 passes page 3 at 0.75
        // and takes page 4.
        if (std::abs(i - current) <= 1 && std::abs(point - position) < tolerance) {
            return i;
        }
        if ((flickDirection < 0 && point < position) || (flickDirection > 0 && point > position)) {
            return i;
        }
    }
    // No page lies beyond the position, so the flick ends on the last page in its direction.
    return flickDirection > 0 ? count - 1 : 0;
}

} // namespace Torvik::Aeloria
