#pragma once

#include "engine/render/DrawTypes.h"
#include "engine/ui/UIGraphic.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

/// A picture (or, without one, a plain rectangle of `color`) in a UI rectangle.
class UIImage : public UIGraphic {
public:
    enum class Type : std::uint8_t {
        Simple, ///< stretched over the rectangle
        Sliced, ///< nine slices: the border (`slice`) keeps its size
        Filled, ///< only the left part given by the fill fraction shows
    };

    UIImage() = default;
    explicit UIImage(std::string imagePath) : m_image(std::move(imagePath)) {}

    Type type = Type::Simple;
    /// Border of a sliced picture, in the picture's own px.
    SliceBorder slice;
    /// Fits the picture inside the rectangle with its own width-to-height ratio, centred.
    bool preserveAspect = false;

    const std::string& Image() const { return m_image; }
    /// Assigned in place, so that changing frames of one animation allocates nothing.
    void SetImage(std::string_view path) { m_image.assign(path); }
    /// A picture shown instead of `Image()` while set (a pressed button's); empty clears it.
    void SetOverrideImage(std::string path) { m_override = std::move(path); }
    /// The picture drawn now.
    const std::string& DrawnImage() const { return m_override.empty() ? m_image : m_override; }

    /// Share of the picture shown from the left when `type` is `Filled`, 0…1.
    float FillAmount() const { return m_fillAmount; }
    /// Sets the fill fraction, clamped to 0…1.
    void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }

    /// Sizes the object's rectangle to the picture's own size (in logical px).
    void SetNativeSize();

    void Draw(Renderer& renderer, const Rect& screenRect) const override;

private:
    Rect FitAspect(Renderer& renderer, const Rect& screenRect) const;

    std::string m_image;
    std::string m_override;
    /// Reused by every `Draw`, so that the picture's name is copied into room it already has.
    mutable ImageDraw m_draw;
    float m_fillAmount = 1.0f;
};

} // namespace eng
