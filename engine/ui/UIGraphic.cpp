/*
 * Works out an element's tinted colour and flips its rectangle to y down.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/render/Screen.h"

namespace eng {

Color UIGraphic::DrawnColor() const {
    return {color.r * m_stateTint.r, color.g * m_stateTint.g, color.b * m_stateTint.b,
            color.a * m_stateTint.a};
}

// On a screen 600 high, y 100 with height 50 gives top 450.
Rect UIGraphic::ToPixels(const Rect& screenRect) {
    return {screenRect.x, Screen::Height() - screenRect.y - screenRect.height, screenRect.width,
            screenRect.height};
}

} // namespace eng
