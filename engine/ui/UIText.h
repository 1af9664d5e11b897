#pragma once

#include "engine/render/DrawTypes.h"
#include "engine/ui/UIGraphic.h"

#include <string>

namespace eng {

/// A text in a UI rectangle, in the game's rounded font unless another is named. It does not take
/// pointer hits unless `raycastTarget` is switched on, so a button's label never hides the button.
class UIText : public UIGraphic {
public:
    UIText() { raycastTarget = false; }
    explicit UIText(std::string content) : UIText() { text = std::move(content); }

    std::string text;
    /// Em height in logical px.
    float fontSize = 48.0f;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    /// A font file (absolute or in the content folder); empty uses the game's font.
    std::string font;
    /// Breaks lines at the rectangle's width.
    bool wrap = true;

    void Draw(Renderer& renderer, const Rect& screenRect) const override;
    /// How far the text, drawn in `screenRect` (logical px), reaches past it across and down, as
    /// `renderer` draws it (logical px, zero where it fits): a word wider than the rectangle, or
    /// more lines than it is tall.
    Vec2 Overflow(Renderer& renderer, const Rect& screenRect) const;

private:
    /// The draw of the text in `screenRect`, filled anew at each call into `m_draw`.
    const TextDraw& ToDraw(const Rect& screenRect) const;
    /// Kept so that its strings keep their room from frame to frame.
    mutable TextDraw m_draw;
};

} // namespace eng
