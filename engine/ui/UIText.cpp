#include "engine/ui/UIText.h"

#include "engine/render/Renderer.h"

namespace eng {

void UIText::Draw(Renderer& renderer, const Rect& screenRect) const {
    TextDraw& draw = m_draw;
    draw.text = text;
    draw.font = font;
    draw.size = fontSize;
    draw.color = DrawnColor();
    draw.box = ToPixels(screenRect);
    draw.horizontal = horizontalAlign;
    draw.vertical = verticalAlign;
    draw.wrap = wrap;
    renderer.DrawText(draw);
}

} // namespace eng
