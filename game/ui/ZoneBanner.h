#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class UIImage;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

/// A short banner with the name of the zone the endless climb has entered. It takes no taps and
/// covers no control; it drops in a little and fades, or, with reduced motion, simply shows and
/// goes. Its object is the banner's plate, hidden while no banner shows.
class ZoneBanner : public eng::Component {
public:
    /// Seconds of game time the banner stays, its fade in and out included.
    static constexpr float kShowSeconds = 2.4f;
    static constexpr float kFadeSeconds = 0.35f;
    /// How far it drops into place, logical px.
    static constexpr float kDrop = 36.0f;

    eng::Ref<eng::UIText> text;

    /// Shows `name`, starting again when a banner already shows.
    void Show(const std::string& name);
    bool IsShown() const { return m_left > 0.0f; }
    const std::string& Shown() const { return m_shown; }
    /// 0 to 1: how opaque the banner is `elapsed` seconds after it began, and how far (0 to 1 of
    /// `kDrop`) it still stands above its place; both steady with reduced motion.
    static float OpacityAt(float elapsed, bool reducedMotion);
    static float RiseAt(float elapsed, bool reducedMotion);

protected:
    void Start() override;
    void Update() override;

private:
    /// The height it rests at, taken before it first moves.
    void RememberPlace();
    void Draw(float elapsed);

    std::string m_shown;
    float m_left = 0.0f;
    float m_restY = 0.0f;
    bool m_placed = false;
};

} // namespace Torvik::Aeloria
