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

    /// How the last draw came out: the size drawn (larger than `fontSize` with a bigger text
    /// size, unless the rectangle had no room) and whether the text fitted its rectangle.
    const TextFit& LastFit() const { return m_fit; }

private:
    /// The draw of the text in `screenRect`, filled anew at each call into `m_draw`.
    TextDraw& ToDraw(const Rect& screenRect) const;
    /// Kept so that its strings keep their room from frame to frame.
    mutable TextDraw m_draw;
    // What the last fit was found for: the same text in the same rectangle fits the same way.
    struct FitFor {
        std::string text;
        float fontSize = 0.0f;
        float scale = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    mutable FitFor m_fitFor;
    mutable TextFit m_fit;
    // The box changed at the last draw: measured again once it stays put.
    mutable bool m_boxMoved = false;
};

} // namespace eng
