#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace eng {
class RectTransform;
class UIImage;
} // namespace eng

namespace Torvik::Aeloria {

/// The goal meter's three star marks: placed along the meter at the shares of the goal that earn
/// one, two and three stars, and lit as the run earns them.
class ScoreMeterBar : public eng::Component {
public:
    /// Each mark sits this share of the holder's width to the right of its star's share: lay the
    /// holder out that far left of the fill, and the marks land on the fill's thresholds.
    static constexpr float kMarkShift = 0.15f;

    /// The meter's rectangle; its width is the meter's length.
    eng::Ref<eng::RectTransform> holderRect;
    /// The marks for one, two and three stars, in that order.
    std::vector<eng::Ref<eng::UIImage>> starImgs;
    /// Picture of an earned mark ("art/ui/star_active.svg").
    std::string activeStar;

    /// Moves the marks (anchored at the holder's left edge) along the meter, their height kept;
    /// with fewer than three marks, or without the level manager, none is moved. Runs when the
    /// bar first runs.
    void UpdateUI();
    /// Lights the mark of a new, higher star count; a lower or equal count changes nothing.
    void UpdateStars(int stars);
    /// The highest star count shown so far in this scene.
    int LastStar() const { return m_lastStar; }

protected:
    void Start() override { UpdateUI(); }

private:
    int m_lastStar = 0;
};

} // namespace Torvik::Aeloria
