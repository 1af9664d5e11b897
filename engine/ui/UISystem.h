#pragma once

#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/PointerData.h"

#include <array>
#include <optional>
#include <vector>

namespace eng {

class Canvas;
class Component;
class GameObject;
class UIButton;
class UIGraphic;

/// Runs the UI: at the start of each frame it hands this frame's pointer events (from the
/// `Input` service) to the UI element in front under the pointer, and it draws every canvas after
/// the world as a pass of the `Renderer`. Add it after `Input` and after the `Renderer` (it joins
/// the renderer's passes by itself on its first frame).
///
/// A press on a UI element belongs to the UI until the pointer goes up: the world never sees it.
/// `WorldPointerEvents()` holds the rest, for game code that reacts to taps on the world.
/// Space or Enter presses the main button (`UIButton::isMainButton`) of whatever is in front.
class UISystem : public WorldService, public RenderPass {
public:
    /// Distance in logical px a pressed pointer moves before the press becomes a drag.
    static constexpr float kDragThreshold = 12.0f;

    /// One element in front-to-back order as the UI draws it.
    struct Item {
        UIGraphic* graphic = nullptr;
        Rect rect; ///< screen px, y up
        std::optional<Rect> clip;
    };

    void OnFrameBegin(World& world) override;
    void Draw(World& world, Renderer& renderer) override;

    /// Handles one pointer change (logical px, y down, as `Input` gives it). The frame's events
    /// from `Input` come through here; tests may call it directly.
    void HandlePointer(World& world, const PointerEvent& event);

    /// The front-most element that takes hits at `screenPosition` (y up), or null.
    UIGraphic* Raycast(World& world, Vec2 screenPosition) const;
    /// The front-most main button that a tap on its centre would reach (none covered by a dialog,
    /// its dim or the fader), or null.
    UIButton* FrontMainButton(World& world) const;
    /// True when a UI element that takes hits lies under the pointer position (y down).
    bool IsPointerOverUI(World& world, Vec2 pointerPosition) const;
    /// This frame's pointer events that the UI did not take, in arrival order.
    const std::vector<PointerEvent>& WorldPointerEvents() const { return m_worldEvents; }

    /// Every visible element, back to front, with its rectangle.
    std::vector<Item> CollectItems(World& world) const;
    /// The same into `items` (emptied first), which keeps its room from one frame to the next.
    void CollectItems(World& world, std::vector<Item>& items) const;

private:
    struct Pointer {
        bool down = false;
        bool onUI = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 pressPosition;
        Vec2 lastPosition;
        Ref<Component> press;
        Ref<Component> drag;
    };

    void PointerDown(World& world, Pointer& pointer, PointerData& data);
    void PointerMove(Pointer& pointer, PointerData& data);
    void PointerUp(World& world, Pointer& pointer, PointerData& data);
    void CollectFrom(GameObject& object, const Rect& parentRect, Vec2 parentScale, std::optional<Rect> clip,
                     std::vector<Item>& items) const;

    std::array<Pointer, Input::kMaxPointers> m_pointers{};
    std::vector<PointerEvent> m_worldEvents;
    // Reused every frame; drawing and hit tests each have their own, as a hit test may come while
    // the UI draws.
    mutable std::vector<Canvas*> m_canvases;
    mutable std::vector<Item> m_drawnItems;
    mutable std::vector<Item> m_hitItems;
    mutable std::vector<Item> m_keyItems;
    bool m_joinedRenderer = false;
};

} // namespace eng
