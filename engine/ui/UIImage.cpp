/*
 * Sizes and draws a picture: `Draw` fills one reused `ImageDraw`, fits, crops or slices it by the
 * settings, and hands it to the renderer.
 */
#include "engine/ui/UIImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace eng {

void UIImage::SetNativeSize() {
    TextureCache* cache = GetWorld().FindService<TextureCache>();
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    // Without a cache, a picture name or a known size the rectangle stays as it is. The picture
    // measured is `m_image`, not the override.
    const std::optional<Vec2> size = cache && !m_image.empty() ? cache->ImageSize(m_image) : std::nullopt;
    if (rect && size) {
        rect->anchorMax = rect->anchorMin;
        rect->sizeDelta = *size;
    }
}

void UIImage::Draw(Renderer& renderer, const Rect& screenRect) const {
    ImageDraw& draw = m_draw;
    draw.path = DrawnImage();
    draw.tint = DrawnColor();
    // The draw record outlives the call, so source and slice are reset or a former `type` would
    // leak in.
    draw.source = ImageDraw().source;
    draw.slice = {};
    Rect area = preserveAspect && !draw.path.empty() ? FitAspect(renderer, screenRect) : screenRect;
    if (type == Type::Filled) {
        // Rectangle and source shrink together, so the picture is cut and not squeezed: at 0.25 a
        // 200 px wide area becomes 50 px showing the left quarter.
        area.width *= m_fillAmount;
        draw.source = {0.0f, 0.0f, m_fillAmount, 1.0f};
        if (m_fillAmount <= 0.0f) {
            return;
        }
    } else if (type == Type::Sliced) {
        draw.slice = slice;
    }
    draw.destination = ToPixels(area);
    renderer.DrawImage(draw);
}

Rect UIImage::FitAspect(Renderer& renderer, const Rect& screenRect) const {
    const std::optional<Vec2> size = renderer.Textures().ImageSize(DrawnImage());
    if (!size || size->x <= 0.0f || size->y <= 0.0f || screenRect.height <= 0.0f) {
        return screenRect;
    }
    const float imageAspect = size->x / size->y;
    const float rectAspect = screenRect.width / screenRect.height;
    // A 200 by 100 picture in a 100 by 100 rectangle has aspect 2 against 1: it becomes 100 by 50,
    // moved up by 25.
    if (imageAspect > rectAspect) {
        const float height = screenRect.width / imageAspect;
        return {screenRect.x, screenRect.y + (screenRect.height - height) * 0.5f, screenRect.width, height};
    }
    const float width = screenRect.height * imageAspect;
    return {screenRect.x + (screenRect.width - width) * 0.5f, screenRect.y, width, screenRect.height};
}

} // namespace eng
