#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Draws one picture (or, without one, a plain rectangle) centred on its object, in world space.
class SpriteRenderer : public Component {
public:
    /// Art is drawn at this many px per world unit at its own size.
    static constexpr float kPixelsPerUnit = 120.0f;

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string imagePath) : m_image(std::move(imagePath)) {}

    /// Multiplies the picture's colours; alpha 0 hides it.
    Color color = Color::White();
    /// Higher orders draw in front; equal orders draw in creation order.
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    /// The picture's path (in the content folder); empty draws a rectangle of `color`.
    const std::string& Image() const { return m_image; }
    void SetImage(std::string_view path);

    /// Size in world units before the object's scale. Unset: the picture's own size at
    /// `kPixelsPerUnit` (1 × 1 without a picture or when it cannot be read).
    Vec2 Size() const;
    void SetSize(Vec2 worldSize) { m_size = worldSize; }
    void ClearSize() { m_size.reset(); }

    /// The world rectangle the drawn picture covers (axis-aligned, around a rotated picture),
    /// with the object's scale.
    Rect Bounds() const;

private:
    std::string m_image;
    std::optional<Vec2> m_size;
    mutable std::optional<Vec2> m_naturalSize;
};

} // namespace eng
