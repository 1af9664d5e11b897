#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <optional>

#include <cstdint>
#include <string>

namespace eng {
class Renderer;
class SpriteRenderer;
} // namespace eng

namespace Torvik::Aeloria {

/// Tells a hazard apart by motion as well as by its art, for players who cannot tell it by its
/// colour: what kills (a trap, an enemy that cannot be stomped) beats slowly, a platform that will
/// give way trembles. Only the drawn picture's size changes, never the object's scale, so the
/// colliders and the run stay as they are; with reduced motion the picture keeps still (the art's
/// dark-and-light rim and the cracks still tell them apart). Runs on game time: a paused game
/// shows it still.
class HazardCue : public eng::Component {
public:
    enum class Motion : std::uint8_t {
        None,
        /// Grows and shrinks evenly.
        Beat,
        /// Quick small changes of width.
        Tremble,
    };

    /// The picture that moves.
    eng::Ref<eng::SpriteRenderer> sprite;
    /// Optional: a copy of the picture in its own colours drawn just behind it and a little
    /// larger, shown while the motion is `Tremble`: a light rim that keeps a platform tinted grey
    /// for giving way clear of a dark backdrop.
    eng::Ref<eng::SpriteRenderer> rim;
    /// How far the rim reaches past the picture on each side, world units.
    static constexpr float kRimWidth = 0.07f;
    /// Decides the motion each frame (a platform's kind is drawn when it is placed); null: `Beat`.
    Motion (*motionOf)(const eng::GameObject& owner) = nullptr;

    /// Beats per second and how much larger the picture grows at the height of one.
    static constexpr float kBeatRate = 1.25f;
    static constexpr float kBeatGrowth = 0.07f;
    /// Trembles per second and how much wider and narrower the picture gets.
    static constexpr float kTrembleRate = 7.0f;
    static constexpr float kTrembleWidth = 0.025f;

    /// The picture's size factors (x, y) for `motion` at `time` game seconds, reduced motion or not.
    static eng::Vec2 SizeFactor(Motion motion, double time, bool stillScreen);

    /// Makes the pictures of `picture` that a sprite of `ownSize` takes in `motion` (its rim's
    /// too) while the run loads, and keeps them for `holdFrames` frames, so that the first hazard
    /// to move on screen rasterises nothing in play.
    static void PrepareMotion(eng::Renderer& renderer, const std::string& picture, eng::Vec2 ownSize,
                              Motion motion, std::uint64_t holdFrames);

    void Update() override;
    void OnDisable() override;

private:
    void ShowRim(bool shown, eng::Vec2 size);

    std::optional<eng::Vec2> m_ownSize;
};

} // namespace Torvik::Aeloria
