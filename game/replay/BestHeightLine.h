#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class RectTransform;
class SpriteRenderer;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

/// The height of the level's best run across the view: a thin line in the world at that height,
/// and a small tag above its left end on the screen, a plate with a label ("Best 61"). The first time the
/// run's character climbs from below the line to above it while the run plays, a short cheer: a sound and a
/// pop of the label and the line. It reads the run and the camera and changes neither; the cheer draws
/// nothing from the run's random source.
///
/// The object needs a `SpriteRenderer` (the line, drawn as a plain strip); the tag is optional.
class BestHeightLine : public eng::Component {
public:
    /// The line's thickness, world units, and the tag's gap above it, logical px.
    static constexpr float kThickness = 0.05f;
    static constexpr float kLabelGap = 6.0f;
    /// Game seconds the cheer's pop lasts, and how much it grows the tag at its height.
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kPopGrowth = 0.6f;

    /// The best run's highest point, world units, and its score.
    float height = 0.0f;
    int score = 0;
    /// The tag, a UI rectangle under a canvas, placed on the line every frame, and its label.
    eng::Ref<eng::RectTransform> tag;
    eng::Ref<eng::UIText> label;

    /// The text the label shows for `score`.
    static std::string LabelText(int score) { return "Best " + std::to_string(score); }

    /// The run's character has climbed past the line (the cheer has played).
    bool Cheered() const { return m_cheered; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void WatchTheClimb();
    void Cheer();
    void Pop();
    void PlaceTag() const;

    eng::Ref<eng::SpriteRenderer> m_line;
    bool m_wasBelow = false;
    bool m_cheered = false;
    float m_popLeft = 0.0f;
};

} // namespace Torvik::Aeloria
