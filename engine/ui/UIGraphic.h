#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Renderer;

/// A visible UI element (image, text) drawn in its object's rectangle (see `RectTransform`).
/// It is drawn and hit only while it is enabled and its object is active.
class UIGraphic : public Component {
public:
    Color color = Color::White();
    /// Takes part in pointer hits: it can be pressed and it blocks what lies behind it.
    bool raycastTarget = true;
    /// Logical px by which the area that takes pointer hits reaches past the drawn rectangle on
    /// every side: a small picture can still be a target the size of a thumb.
    float raycastPadding = 0.0f;

    /// The area that takes pointer hits for an element drawn in `screenRect`.
    Rect HitRect(const Rect& screenRect) const {
        return {screenRect.x - raycastPadding, screenRect.y - raycastPadding,
                screenRect.width + 2.0f * raycastPadding, screenRect.height + 2.0f * raycastPadding};
    }

    /// The colour drawn: `color` times the tint of the element's state (a pressed button's).
    Color DrawnColor() const;
    /// Set by the button that uses this element as its picture.
    void SetStateTint(Color tint) { m_stateTint = tint; }

    /// Draws the element in `screenRect` (logical px, y up). Called by the UI's draw pass.
    virtual void Draw(Renderer& renderer, const Rect& screenRect) const = 0;

protected:
    /// `screenRect` (y up) in the renderer's convention (top-left corner, y down).
    static Rect ToPixels(const Rect& screenRect);

private:
    Color m_stateTint = Color::White();
};

} // namespace eng
