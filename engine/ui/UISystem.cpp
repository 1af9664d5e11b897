/*
 * Routes pointer and key input to UI elements and draws them, both from the same flattened list.
 * CollectItems sorts the root canvases and walks their objects into back-to-front items with
 * rectangles and clips; Draw runs through that list forwards, Raycast backwards. A pointer down
 * picks its press and drag handlers once and keeps them in the pointer's slot, where later moves
 * and the up find them. Events of pointers that did not go down on the UI are kept for the world
 * until the next frame begins.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIScrollView.h"

#include <algorithm>

namespace eng {

namespace {

// Starts at the parent, so a canvas does not count as being under itself.
bool IsUnderCanvas(const GameObject& object) {
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        if (t->Owner().GetComponent<Canvas>()) {
            return true;
        }
    }
    return false;
}

std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& rect) {
    if (!clip) {
        return rect;
    }
    const float x0 = std::max(clip->x, rect.x);
    const float y0 = std::max(clip->y, rect.y);
    const float x1 = std::min(clip->x + clip->width, rect.x + rect.width);
    const float y1 = std::min(clip->y + clip->height, rect.y + rect.height);
    // Without overlap the size becomes zero, not negative: x ranges 0 to 100 and 150 to 200 give
    // x0 150, x1 100 and width 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The same flip as `UIGraphic::ToPixels`, which is protected and so out of reach here.
Rect ToPixels(const Rect& rect) {
    return {rect.x, Screen::Height() - rect.y - rect.height, rect.width, rect.height};
}

/// The nearest handler from `object` up to its canvas that takes presses (or drags).
Component* FindHandler(GameObject& object, bool forDrag) {
    // Climbing from the hit graphic lets a label inside a button press that button. The canvas
    // object itself is still searched before the climb stops.
    for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (const auto& component : t->Owner().Components()) {
            const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
            if (handler && component->IsActiveAndEnabled() &&
                (forDrag ? handler->HandlesDrag() : handler->HandlesPress())) {
                return component.get();
            }
        }
        if (t->Owner().GetComponent<Canvas>()) {
            break;
        }
    }
    return nullptr;
}

// Asked again before callbacks, because an earlier callback or game code may have destroyed or
// disabled the component since the press.
PointerHandler* HandlerOf(const Ref<Component>& component) {
    Component* target = component.Get();
    return target && target->IsActiveAndEnabled() ? dynamic_cast<PointerHandler*>(target) : nullptr;
}

} // namespace

void UISystem::OnFrameBegin(World& world) {
    // Tried each frame until a renderer exists; the flag keeps the pass from being added twice.
    if (!m_joinedRenderer) {
        if (Renderer* renderer = world.FindService<Renderer>()) {
            renderer->AddPass(*this);
            m_joinedRenderer = true;
        }
    }
    m_worldEvents.clear();
    if (const Input* input = world.FindService<Input>()) {
        for (const PointerEvent& event : input->PointerEvents()) {
            HandlePointer(world, event);
        }
        if (input->GetKeyDown(Key::Space) || input->GetKeyDown(Key::Enter)) {
            if (UIButton* button = FrontMainButton(world)) {
                button->Press();
            }
        }
    }
}

UIButton* UISystem::FrontMainButton(World& world) const {
    // Uses a list of its own, since the Raycast in the loop refills `m_hitItems` while this one is
    // being walked.
    CollectItems(world, m_keyItems);
    for (auto item = m_keyItems.rbegin(); item != m_keyItems.rend(); ++item) {
        auto* button = dynamic_cast<UIButton*>(FindHandler(item->graphic->Owner(), false));
        if (!button || !button->isMainButton || !button->IsInteractable()) {
            continue;
        }
        // Reached only if a tap on it would be: nothing in front of its centre takes the hit.
        const Vec2 centre{item->rect.x + item->rect.width * 0.5f, item->rect.y + item->rect.height * 0.5f};
        const UIGraphic* hit = Raycast(world, centre);
        if (hit && FindHandler(hit->Owner(), false) == button) {
            return button;
        }
    }
    return nullptr;
}

void UISystem::HandlePointer(World& world, const PointerEvent& event) {
    // The id indexes `m_pointers`, so ids outside the array are dropped, for the world as well.
    if (event.pointerId < 0 || event.pointerId >= Input::kMaxPointers) {
        return;
    }
    Pointer& pointer = m_pointers[static_cast<std::size_t>(event.pointerId)];
    PointerData data;
    data.pointerId = event.pointerId;
    data.position = Screen::FromPointer(event.position);
    // Must come before `lastPosition` is overwritten below. A pointer that is not down reports no
    // delta and its own position as the press position.
    data.delta = pointer.down ? data.position - pointer.lastPosition : Vec2::Zero();
    data.pressPosition = pointer.down ? pointer.pressPosition : data.position;
    pointer.lastPosition = data.position;

    switch (event.kind) {
    case PointerEvent::Kind::Down:
        PointerDown(world, pointer, data);
        break;
    case PointerEvent::Kind::Move:
        PointerMove(pointer, data);
        break;
    case PointerEvent::Kind::Up:
        PointerUp(world, pointer, data);
        break;
    }
    // Tested after the handling, because PointerDown is what sets `onUI`. A pointer that moves
    // without being down counts as the world's.
    if (!pointer.onUI) {
        m_worldEvents.push_back(event);
    }
    // Reset only after the test above; otherwise the up of a UI press would reach the world.
    if (event.kind == PointerEvent::Kind::Up) {
        pointer = Pointer{};
    }
}

void UISystem::PointerDown(World& world, Pointer& pointer, PointerData& data) {
    pointer = Pointer{};
    pointer.down = true;
    pointer.pressPosition = data.position;
    pointer.lastPosition = data.position;
    data.pressPosition = data.position;
    UIGraphic* hit = Raycast(world, data.position);
    // Any hit claims the pointer, even when no handler is found, so a plain image blocks the world
    // behind it.
    pointer.onUI = hit != nullptr;
    if (!hit) {
        return;
    }
    // The two searches may end at different components: for a button in a scroll view, the button
    // takes the press and the view the drag.
    pointer.press = FindHandler(hit->Owner(), false);
    pointer.drag = FindHandler(hit->Owner(), true);
    pointer.eligibleForClick = pointer.press.IsAlive();
    if (PointerHandler* press = HandlerOf(pointer.press)) {
        press->OnPointerDown(data);
    }
    PointerHandler* drag = HandlerOf(pointer.drag);
    // A handler without a threshold, such as a slider, starts dragging on the down itself, so even
    // the smallest move reaches OnDrag.
    if (drag && !drag->UsesDragThreshold()) {
        pointer.dragging = true;
        drag->OnBeginDrag(data);
    }
}

void UISystem::PointerMove(Pointer& pointer, PointerData& data) {
    if (!pointer.down || !pointer.onUI) {
        return;
    }
    PointerHandler* drag = HandlerOf(pointer.drag);
    if (!drag) {
        return;
    }
    if (!pointer.dragging) {
        // Measured from the press point, not the last move: from (100, 100), a move to (107, 107)
        // is about 9.9 px and waits, while (109, 109) is about 12.7 px and starts the drag.
        if ((data.position - pointer.pressPosition).Length() < kDragThreshold) {
            return;
        }
        pointer.dragging = true;
        // Dragging something else (the scroll view around a button) cancels the press.
        if (pointer.press.Get() != pointer.drag.Get()) {
            if (PointerHandler* press = HandlerOf(pointer.press)) {
                press->OnPointerUp(data);
            }
            // With the press cleared, PointerUp sends neither a second OnPointerUp nor a click.
            pointer.press = nullptr;
            pointer.eligibleForClick = false;
        }
        drag->OnBeginDrag(data);
    }
    // The move that crosses the threshold raises both the begin and a first drag.
    drag->OnDrag(data);
}

void UISystem::PointerUp(World& world, Pointer& pointer, PointerData& data) {
    if (!pointer.down || !pointer.onUI) {
        return;
    }
    if (PointerHandler* press = HandlerOf(pointer.press)) {
        // Comes before the click, so a button is already released when its `onClick` runs.
        press->OnPointerUp(data);
        // The release is hit-tested afresh: letting go away from the pressed handler ends the
        // press without a click.
        UIGraphic* hit = Raycast(world, data.position);
        if (pointer.eligibleForClick && hit && FindHandler(hit->Owner(), false) == pointer.press.Get()) {
            press->OnPointerClick(data);
        }
    }
    if (pointer.dragging) {
        if (PointerHandler* drag = HandlerOf(pointer.drag)) {
            drag->OnEndDrag(data);
        }
    }
}

UIGraphic* UISystem::Raycast(World& world, Vec2 screenPosition) const {
    CollectItems(world, m_hitItems);
    // Backwards, because the item drawn last is in front. The hit area includes the padding, but
    // the clip still cuts it off, so content scrolled out of view cannot be hit.
    for (auto item = m_hitItems.rbegin(); item != m_hitItems.rend(); ++item) {
        if (item->graphic->raycastTarget && item->graphic->HitRect(item->rect).Contains(screenPosition) &&
            (!item->clip || item->clip->Contains(screenPosition))) {
            return item->graphic;
        }
    }
    return nullptr;
}

bool UISystem::IsPointerOverUI(World& world, Vec2 pointerPosition) const {
    return Raycast(world, Screen::FromPointer(pointerPosition)) != nullptr;
}

std::vector<UISystem::Item> UISystem::CollectItems(World& world) const {
    std::vector<Item> items;
    CollectItems(world, items);
    return items;
}

void UISystem::CollectItems(World& world, std::vector<Item>& items) const {
    m_canvases.clear();
    world.ForEachComponent<Canvas>([&](Canvas& canvas) {
        // Nested canvases are left out here because the walk from their outer canvas reaches them;
        // listing them would collect their elements twice.
        if (!IsUnderCanvas(canvas.Owner())) {
            m_canvases.push_back(&canvas);
        }
    });
    // Overlays last, then by sorting order, otherwise as found: an insertion sort keeps that
    // order without the buffer `std::stable_sort` takes, and there are few canvases.
    const auto drawnBefore = [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
        // When just one is an overlay, `a` goes first if `b` is the overlay, so an overlay of
        // order 0 still draws over another canvas of order 5.
        return aOverlay != bOverlay ? bOverlay : a->sortingOrder < b->sortingOrder;
    };
    for (std::size_t i = 1; i < m_canvases.size(); ++i) {
        Canvas* canvas = m_canvases[i];
        std::size_t at = i;
        // The comparison is strict, so equal canvases never pass each other: orders 2, 1, 1 become
        // 1, 1, 2 with both ones in found order.
        for (; at > 0 && drawnBefore(canvas, m_canvases[at - 1]); --at) {
            m_canvases[at] = m_canvases[at - 1];
        }
        m_canvases[at] = canvas;
    }
    items.clear();
    const Rect screen = Screen::Bounds();
    for (Canvas* canvas : m_canvases) {
        CollectFrom(canvas->Owner(), screen, Vec2::One(), std::nullopt, items);
    }
}

void UISystem::CollectFrom(GameObject& object, const Rect& parentRect, Vec2 parentScale,
                           std::optional<Rect> clip, std::vector<Item>& items) const {
    // Leaving here skips the whole subtree, children included.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    Vec2 scale = parentScale;
    Rect rect = parentRect;
    const RectTransform* layout = object.GetComponent<RectTransform>();
    // An object without a layout, or one holding a Canvas, keeps the rectangle and scale handed
    // down to it.
    if (layout && !object.GetComponent<Canvas>()) {
        rect = layout->Resolve(parentRect, parentScale, scale);
    }
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<UIGraphic*>(component.get());
        if (graphic && graphic->IsActiveAndEnabled()) {
            items.push_back({graphic, rect, clip});
        }
    }
    // Applied after the object's own graphics were added, so a view clips its children but not its
    // own background. Nested views narrow the clip further.
    if (const UIScrollView* view = object.GetComponent<UIScrollView>(); view && view->IsActiveAndEnabled()) {
        clip = Intersect(clip, rect);
    }
    // Children come after their parent and in sibling order, which puts later siblings in front.
    for (Transform* child : object.GetTransform().Children()) {
        CollectFrom(child->Owner(), rect, scale, clip, items);
    }
}

void UISystem::Draw(World& world, Renderer& renderer) {
    std::optional<Rect> activeClip;
    CollectItems(world, m_drawnItems);
    for (const Item& item : m_drawnItems) {
        // The clip is sent only when it differs from the previous item's, so neighbours in one
        // view share a single call.
        if (item.clip != activeClip) {
            activeClip = item.clip;
            renderer.SetClip(activeClip ? std::optional<Rect>(ToPixels(*activeClip)) : std::nullopt);
        }
        item.graphic->Draw(renderer, item.rect);
    }
    // Cleared at the end so that the last item's clip does not stay set on the renderer.
    renderer.SetClip(std::nullopt);
}

} // namespace eng
