#include "engine/ui/UIText.h"

#include "engine/render/Renderer.h"

namespace eng {

void UIText::Draw(Renderer& renderer, const Rect& screenRect) const {
    TextDraw draw;
    draw.text = text;
    draw.font = font;
    draw.size = fontSize;
    draw.color = DrawnColor();
    draw.box = ToPixels(screenRect);
    draw.horizontal = horizontalAlign;
    draw.vertical = verticalAlign;
    draw.wrap = wrap;
    FitFor wanted{text, fontSize, renderer.TextScale(), draw.box.width, draw.box.height};
    if (wanted == m_fitFor && m_fit.size > 0.0f) {
        draw.fittedSize = m_fit.size;
    }
    m_fit = renderer.DrawText(draw);
    m_fitFor = std::move(wanted);
}

} // namespace eng
