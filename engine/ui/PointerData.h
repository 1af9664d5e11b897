#pragma once

#include "engine/core/Math.h"

namespace eng {

/// What the UI tells its handlers about a pointer (mouse or finger). Positions are logical
/// screen px with the origin at the bottom-left and y up, like UI rectangles.
struct PointerData {
    int pointerId = 0;
    Vec2 position;
    /// Where the pointer went down.
    Vec2 pressPosition;
    /// Movement since the pointer's last event.
    Vec2 delta;
};

/// A component that reacts to pointers over the UI. The UI system finds the handler on the
/// element hit or on its nearest parent that has one, so a label inside a button presses the
/// button. Every hook runs inside the UI's event pass at the start of a frame.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    /// Takes presses and clicks (buttons, sliders).
    virtual bool HandlesPress() const { return false; }
    /// Takes drags (sliders, scroll views).
    virtual bool HandlesDrag() const { return false; }
    /// False: dragging starts as soon as the pointer goes down (a slider follows at once).
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnPointerDown(const PointerData& pointer) { (void)pointer; }
    /// The pointer went up, or the press turned into a drag of another element.
    virtual void OnPointerUp(const PointerData& pointer) { (void)pointer; }
    /// Down and up on this same element, without a drag of another element in between.
    virtual void OnPointerClick(const PointerData& pointer) { (void)pointer; }
    virtual void OnBeginDrag(const PointerData& pointer) { (void)pointer; }
    virtual void OnDrag(const PointerData& pointer) { (void)pointer; }
    virtual void OnEndDrag(const PointerData& pointer) { (void)pointer; }
};

} // namespace eng
