#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SpriteRenderer::SetImage(std::string_view path) {
    if (path != m_image) {
        // Assigned in place: an animation's frames fit the room the first one took. A pooled
        // object handed out again takes another picture, mostly of another name's length: room
        // for the longest names the game gives means it grows at most once.
        constexpr std::size_t kNameRoom = 96;
        if (path.size() > m_image.capacity()) {
            m_image.reserve(std::max(path.size(), kNameRoom));
        }
        m_image.assign(path);
        m_naturalSize.reset();
    }
}

Vec2 SpriteRenderer::Size() const {
    if (m_size) {
        return *m_size;
    }
    if (!m_naturalSize) {
        TextureCache* cache = m_image.empty() ? nullptr : GetWorld().FindService<TextureCache>();
        const std::optional<Vec2> pixels = cache ? cache->ImageSize(m_image) : std::nullopt;
        // The 1 × 1 fallback is kept too, so a failed lookup is not repeated until the path
        // changes.
        m_naturalSize = pixels ? *pixels / kPixelsPerUnit : Vec2::One();
    }
    return *m_naturalSize;
}

Rect SpriteRenderer::Bounds() const {
    const Transform& transform = GetTransform();
    const Vec2 scale = transform.LossyScale();
    const Vec2 half{Size().x * std::abs(scale.x) * 0.5f, Size().y * std::abs(scale.y) * 0.5f};
    const float radians = transform.Rotation() * kDegToRad;
    const float c = std::abs(std::cos(radians));
    const float s = std::abs(std::sin(radians));
    // Half extents of the turned box: 2 × 1 at 90° becomes 1 × 2. Absolute values stop mirrored
    // scales or negative sines from shrinking it.
    const Vec2 extent{half.x * c + half.y * s, half.x * s + half.y * c};
    const Vec2 centre = transform.Position();
    return {centre.x - extent.x, centre.y - extent.y, extent.x * 2.0f, extent.y * 2.0f};
}

} // namespace eng
