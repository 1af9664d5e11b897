#include "engine/ui/UIText.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

void UIText::Draw(Renderer& renderer, const Rect& screenRect) const {
    renderer.DrawText(ToDraw(screenRect));
}

Vec2 UIText::Overflow(Renderer& renderer, const Rect& screenRect) const {
    const Vec2 size = renderer.MeasureText(ToDraw(screenRect));
    return {std::max(size.x - screenRect.width, 0.0f), std::max(size.y - screenRect.height, 0.0f)};
}

const TextDraw& UIText::ToDraw(const Rect& screenRect) const {
    TextDraw& draw = m_draw;
    draw.text = text;
    draw.font = font;
    draw.size = fontSize;
    draw.color = DrawnColor();
    draw.box = ToPixels(screenRect);
    draw.horizontal = horizontalAlign;
    draw.vertical = verticalAlign;
    draw.wrap = wrap;
    return draw;
}

} // namespace eng
