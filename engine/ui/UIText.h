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

private:
    /// Filled anew at every draw; kept so that its strings keep their room from frame to frame.
    mutable TextDraw m_draw;
};

} // namespace eng
