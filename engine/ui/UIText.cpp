#include "engine/ui/UIText.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

void UIText::Draw(Renderer& renderer, const Rect& screenRect) const {
    TextDraw& draw = ToDraw(screenRect);
    const float scale = renderer.TextScale();
    // Compared field by field, so that a text drawn unchanged copies nothing.
    const bool sameText = m_fitFor.text == text && m_fitFor.fontSize == fontSize && m_fitFor.scale == scale;
    const bool sameBox = m_fitFor.width == draw.box.width && m_fitFor.height == draw.box.height;
    const bool fitted = sameText && m_fit.size > 0.0f;
    if (fitted && !sameBox) {
        // A box that moves (a tween, a blink) keeps the last size until it rests: measuring a
        // text again on every frame of an animation would cost a picture per try.
        draw.size = m_fit.size;
        draw.fittedSize = m_fit.size;
    } else if (fitted && !m_boxMoved) {
        draw.fittedSize = m_fit.size;
    }
    const TextFit drawn = renderer.DrawText(draw);
    // The laid-out size decides whether a text spills, not the size it was held at while moving.
    m_fit = {drawn.size, drawn.fits || (fitted && !sameBox)};
    m_boxMoved = fitted && !sameBox;
    if (!sameText || !sameBox) {
        m_fitFor = {text, fontSize, scale, draw.box.width, draw.box.height};
    }
}

Vec2 UIText::Overflow(Renderer& renderer, const Rect& screenRect) const {
    const Vec2 size = renderer.MeasureText(ToDraw(screenRect));
    return {std::max(size.x - screenRect.width, 0.0f), std::max(size.y - screenRect.height, 0.0f)};
}

TextDraw& UIText::ToDraw(const Rect& screenRect) const {
    TextDraw& draw = m_draw;
    draw.text = text;
    draw.font = font;
    draw.size = fontSize;
    draw.color = DrawnColor();
    draw.box = ToPixels(screenRect);
    draw.horizontal = horizontalAlign;
    draw.vertical = verticalAlign;
    draw.wrap = wrap;
    draw.fittedSize = 0.0f;
    return draw;
}

} // namespace eng
